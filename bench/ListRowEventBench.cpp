// The CPU time of telling a screen reader that the keyboard moved to a row of a file dialog's
// list, near the end of a folder of --folders folders (20,000 by default) and of 10, in List
// view: the event Qt's list makes for a key, handed to what the program installs in front of
// the platform, as Qt hands it while a reader listens.
//
//   list_row_event_bench [--folders N] [--events E] [--dir D]
//
// Prints the median CPU time of the window's thread for one event over rounds of E events (200
// by default), for each folder.
#include "BenchArguments.h"
#include "MedianTime.h"

#include "ui/accessibility/AssistiveTechnology.h"
#include "ui/foundation/KeptFileDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <vector>

#include <time.h>

using namespace tallyro;

namespace {

// CPU time of the calling thread, in milliseconds.
double threadMilliseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A folder of `count` folders in `parent`.
QString folderOf(const QString &parent, int count)
{
    const QString folder = QDir(parent).filePath(QStringLiteral("folders-%1").arg(count));
    for (int index = 0; index < count; ++index)
        QDir().mkpath(QStringLiteral("%1/Folder %2").arg(folder).arg(index, 6, 10, QChar(u'0')));
    return folder;
}

// Milliseconds of CPU per event of the keyboard moving between the last rows of `folder`.
double millisecondsPerEvent(QFileDialog &dialog, const QString &folder, int folders, int events)
{
    dialog.setDirectory(folder);
    auto &list = *dialog.findChild<QListView *>(QStringLiteral("listView"));
    if (!QTest::qWaitFor([&] { return list.model()->rowCount(list.rootIndex()) == folders; },
                         600'000)) {
        std::fprintf(stderr, "the folder of %d folders was never read whole\n", folders);
        return -1;
    }
    list.setFocus();
    if (!QTest::qWaitFor([&list] { return list.hasFocus(); })) {
        std::fprintf(stderr, "the list never had the keyboard\n");
        return -1;
    }
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(installed);
    std::vector<double> perEvent;
    for (int round = 0; round < 9; ++round) {
        double spent = 0;
        for (int event = 0; event < events; ++event) {
            const int row = folders - 1 - event % 2;
            list.setCurrentIndex(list.model()->index(row, 0, list.rootIndex()));
            QAccessibleEvent moved(&list, QAccessible::Focus);
            moved.setChild(row);
            const double start = threadMilliseconds();
            installed(&moved);
            spent += threadMilliseconds() - start;
        }
        perEvent.push_back(spent / events);
    }
    return median(perEvent);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const BenchArguments arguments(argc, argv);
    const int folders = arguments.count("--folders", 20'000);
    const int events = arguments.count("--events", 200);
    QTemporaryDir place(arguments.folder("--dir", QDir::tempPath()) + "/list-rows-XXXXXX");

    ui::serveAssistiveTechnology();
    QFileDialog &dialog = ui::KeptFileDialog::forPurpose(QStringLiteral("bench"), [](auto &made) {
        made.setOption(QFileDialog::DontUseNativeDialog);
        made.setFileMode(QFileDialog::Directory);
        made.setViewMode(QFileDialog::List);
    });
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog))
        return 1;
    for (const int count : {10, folders}) {
        const QString folder = folderOf(place.path(), count);
        std::printf("%6d folders: %.3f ms of CPU per row event\n", count,
                    millisecondsPerEvent(dialog, folder, count, events));
    }
    return 0;
}
