// What the program spends on Qt's accessibility while no assistive technology listens, in
// ordinary use: its start, a quiet spell, a check, page switches and the folder chooser arrowed
// through. Prints the wall time and the processor time of the GUI thread (where accessibility
// runs) and of the whole process for each, and whether Qt's bridge to the accessibility bus was
// on at the end.
//
//   accessibility_cost_bench [--files N] [--folders F] [--rounds R] [--rows K]
//                            [--quiet-seconds S] [--flags-on 1]
//
// Runs on a desktop of its own whose accessibility bus says no assistive technology runs, as a
// desktop does until a screen reader starts:
//
//   GSETTINGS_BACKEND=memory xvfb-run -a dbus-run-session -- accessibility_cost_bench
//
// --flags-on 1 tells the bus that assistive technology runs before the program starts, with
// nothing listening still: the cost of a bridge that stays on.
#include "BenchArguments.h"
#include "BenchTree.h"
#include "EventLoopWaits.h"
#include "MedianTime.h"
#include "ProcessTime.h"

#include "TallyroApp.h"
#include "app/AppModel.h"
#include "app/AppSettings.h"
#include "app/UnavailableLoginItem.h"
#include "platform/MemoryUserDefaults.h"
#include "ui/frame/MainWindow.h"
#include "ui/locations/DialogFolderChooser.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <time.h>

using namespace tallyro;

namespace {

const QString statusService = QStringLiteral("org.a11y.Bus");
const QString statusPath = QStringLiteral("/org/a11y/bus");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString statusInterface = QStringLiteral("org.a11y.Status");

double guiThreadSeconds()
{
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

// The wall time and processor times of what happens between its start and report().
class Measure {
public:
    Measure() : m_gui(guiThreadSeconds()), m_process(cpuSeconds()) { m_wall.start(); }

    void report(const char *name) const
    {
        std::printf("%-40s %8lld ms  GUI thread %6.3f s  process %6.3f s\n", name,
                    static_cast<long long>(m_wall.elapsed()), guiThreadSeconds() - m_gui,
                    cpuSeconds() - m_process);
    }

private:
    QElapsedTimer m_wall;
    double m_gui;
    double m_process;
};

QDBusMessage statusCall(const QString &member, const QVariantList &arguments)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(statusService, statusPath, propertiesInterface, member);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call);
}

// Whether the desktop's accessibility bus runs (started as a desktop starts it) and says
// assistive technology runs; nothing when there is no such bus.
std::optional<bool> assistiveTechnologyAnnounced()
{
    const QDBusMessage address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(statusService, statusPath, statusService,
                                       QStringLiteral("GetAddress")));
    if (address.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    const QDBusMessage status = statusCall(QStringLiteral("GetAll"), {statusInterface});
    if (status.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    const QVariantMap flags = qdbus_cast<QVariantMap>(status.arguments().value(0));
    return flags.value(QStringLiteral("IsEnabled")).toBool()
           || flags.value(QStringLiteral("ScreenReaderEnabled")).toBool();
}

QFileDialog *openDialog()
{
    return qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
}

// The chooser's view that shows once it lists `rows` folders.
QAbstractItemView *listingView(int rows)
{
    QFileDialog *dialog = openDialog();
    if (!dialog)
        return nullptr;
    const auto views = dialog->findChildren<QAbstractItemView *>();
    const auto shown = std::ranges::find_if(views, [rows](const QAbstractItemView *view) {
        return view->isVisible() && view->model()->rowCount(view->rootIndex()) >= rows;
    });
    return shown != views.end() ? *shown : nullptr;
}

// Counts the times Qt's bridge went on and off.
class BridgeSwitches final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override { ++(active ? on : off); }

    int on = 0;
    int off = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // Each figure shows as it comes, also into a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const BenchArguments arguments(argc, argv);
    const std::int64_t files = arguments.number("--files", 20'000);
    const int folders = arguments.count("--folders", 2'000);
    const int rounds = arguments.count("--rounds", 20);
    const int rows = arguments.count("--rows", 200);
    const int quietSeconds = arguments.count("--quiet-seconds", 10);
    const bool flagsOn = arguments.number("--flags-on", 0) != 0;

    QTemporaryDir temporary;
    // The chooser opens at home, which holds the folders it lists.
    const QString home = temporary.filePath(QStringLiteral("home"));
    for (int index = 0; index < folders; ++index)
        QDir().mkpath(QStringLiteral("%1/folder %2").arg(home).arg(index, 5, 10, QChar('0')));
    qputenv("HOME", QFile::encodeName(home));
    const QByteArray tree = QFile::encodeName(temporary.filePath(QStringLiteral("tracked")));
    bench_tree::generate(tree, files);

    // Outlives the application, which forgets it.
    BridgeSwitches switches;
    QApplication application(argc, argv);
    if (flagsOn) {
        statusCall(QStringLiteral("Set"), {statusInterface, QStringLiteral("IsEnabled"),
                                           QVariant::fromValue(QDBusVariant(true))});
    }
    const std::optional<bool> announced = assistiveTechnologyAnnounced();
    if (!announced) {
        std::printf("no accessibility bus: run on a desktop of its own (see the top of %s)\n",
                    __FILE__);
        return 1;
    }
    std::printf("assistive technology announced: %s; nothing listens\n",
                *announced ? "yes" : "no");

    platform::MemoryUserDefaults defaults;
    defaults.values[app::AppSettings::startupSetupCompletedKey] = true;
    defaults.values[app::AppSettings::checksPausedKey] = true;
    app::LaunchOptions options;
    options.dataDirectory = temporary.filePath(QStringLiteral("Tallyro"));
    app::AppModel model(nullptr, defaults, options);
    model.setLoginItem(std::make_unique<app::UnavailableLoginItem>());

    QAccessible::installActivationObserver(&switches);
    const Measure start;
    shell::TallyroApp tallyro(model, {});
    tallyro.launch();
    if (!runUntil([&] { return model.isHistoryOpen() && tallyro.mainWindow().isVisible(); })) {
        std::printf("the main window was not shown\n");
        return 1;
    }
    start.report("start: the window shown");
    // Qt's bridge connects to the bus a moment after the window shows.
    runFor(1000);
    start.report("start and its first second");

    // The folder is tracked as the setup page tracks it: added, checked once, then shown.
    const QString tracked = QString::fromLocal8Bit(tree);
    QCoro::waitFor(model.addLocation(QCoro::waitFor(model.candidate(tracked))));
    QCoro::waitFor(model.runFirstCheck());
    model.beginTracking();
    if (!runUntil([&] {
            return model.mode().is(app::AppMode::Kind::tracking) && !model.detailsLoading();
        })) {
        std::printf("the folder was not tracked\n");
        return 1;
    }
    runFor(2000);

    const Measure quiet;
    runFor(quietSeconds * 1000);
    quiet.report(qPrintable(QStringLiteral("quiet %1 s").arg(quietSeconds)));

    bench_tree::changeOnePercent(tree, files);
    const Measure check;
    QCoro::waitFor(model.runChecks());
    check.report(qPrintable(QStringLiteral("a check of %1 files").arg(files)));

    std::vector<double> pageSwitches;
    const Measure switching;
    for (int round = 0; round < rounds; ++round) {
        for (const app::Destination destination : app::allDestinations) {
            QElapsedTimer one;
            one.start();
            model.setDestination(destination);
            runUntil([&] { return !model.detailsLoading(); });
            pageSwitches.push_back(static_cast<double>(one.nsecsElapsed()) / 1e6);
        }
    }
    switching.report(qPrintable(QStringLiteral("%1 page switches").arg(pageSwitches.size())));
    std::printf("%-40s %8.2f ms\n", "  a switch, median", median(pageSwitches));

    ui::DialogFolderChooser chooser;
    bool arrowed = false;
    const Measure choosing;
    QTimer::singleShot(0, [&] {
        QAbstractItemView *view = nullptr;
        if (runUntil([&] { return (view = listingView(folders)) != nullptr; })) {
            view->setFocus();
            for (int row = 0; row < rows; ++row) {
                QTest::keyClick(view, Qt::Key_Down);
                QCoreApplication::processEvents();
            }
            arrowed = true;
        }
        if (QFileDialog *dialog = openDialog())
            dialog->reject();
    });
    chooser.chooseDirectory(&tallyro.mainWindow(), QStringLiteral("Choose"),
                            QStringLiteral("A folder to track"));
    if (!arrowed) {
        std::printf("the chooser was not arrowed through\n");
        return 1;
    }
    choosing.report(qPrintable(
        QStringLiteral("chooser: %1 folders, %2 rows moved").arg(folders).arg(rows)));

    std::printf("Qt's bridge went on %d and off %d times, and was %s at the end\n", switches.on,
                switches.off, QAccessible::isActive() ? "on" : "off");
    return 0;
}
