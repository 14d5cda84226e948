// Times how soon the check of a folder on a drive that answers is committed while another
// tracked drive does not answer at all (a FUSE file system whose daemon stopped), against
// the same check alone.
//
//   silent_drive_bench [--files N] [--runs R] [--dir D]
//
// The drive that does not answer is listed first, so a check that waited for it would wait
// the walk's whole limit (30 s) before the folder's turn came.
#include "BenchArguments.h"
#include "BenchTree.h"
#include "MedianTime.h"
#include "HungFuseMount.h"
#include "LocationRecords.h"

#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "platform/LinuxVolumes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

using namespace tallyro;

namespace {

struct Settings {
    std::int64_t files = 10'000;
    int runs = 3;
    QString base = QDir::tempPath();
};

Settings readSettings(int argc, char **argv)
{
    const BenchArguments arguments(argc, argv);
    Settings settings;
    settings.files = arguments.number("--files", settings.files);
    settings.runs = arguments.count("--runs", settings.runs);
    settings.base = arguments.folder("--dir", settings.base);
    return settings;
}

bool isCommitted(history::HistoryStore &store, const history::LocationID &id)
{
    for (const history::LocationRecord &record : store.locations().result()) {
        if (record.id == id)
            return record.baselineAt.has_value();
    }
    return false;
}

// One first check of the tree, beside the silent drive when one is given; the time until the
// tree's check was committed.
std::optional<double> timeCheck(const QString &folder, const QString &tree,
                                    const checking::DriveInfo &drive,
                                    const std::optional<QString> &silentMount)
{
    const QString data = folder + QStringLiteral("/data");
    QDir(data).removeRecursively();
    auto store = std::make_shared<history::HistoryStore>(data);
    if (silentMount) {
        const QString photos = *silentMount + QStringLiteral("/DCIM");
        const QString name = QStringLiteral("Phone");
        const history::LocationRecord phone =
            checking::locationAt(name, photos, QStringLiteral("phone-uuid"), name);
        store->addLocation(phone).waitForFinished();
    }
    const history::LocationRecord documents =
        checking::locationAt(QStringLiteral("Documents"), tree, drive.id, drive.name);
    store->addLocation(documents).waitForFinished();

    QElapsedTimer timer;
    timer.start();
    checking::ScanCoordinator coordinator(store, data, [](const checking::CoordinatorEvent &) {},
                                          platform::Volumes::system());
    QFuture<checking::CheckRunSummary> running = coordinator.run(true);
    while (!isCommitted(*store, documents.id)) {
        if (timer.elapsed() > 120'000)
            return std::nullopt;
        QThread::msleep(5);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    coordinator.stop().waitForFinished();
    running.waitForFinished();
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Settings settings = readSettings(argc, argv);
    QTemporaryDir temporary(settings.base + QStringLiteral("/tallyro-silent-XXXXXX"));
    if (!temporary.isValid()) {
        std::fprintf(stderr, "no temporary folder in %s\n", qPrintable(settings.base));
        return 1;
    }
    const QString folder = QDir(temporary.path()).canonicalPath();
    const QString tree = folder + QStringLiteral("/tree");
    bench_tree::generate(QFile::encodeName(tree), settings.files);
    const std::optional<checking::DriveInfo> drive = checking::DriveInfo::containing(tree);
    if (!drive) {
        std::fprintf(stderr, "the temporary folder's file system has no lasting identity\n");
        return 1;
    }
    checking::HungFuseMount silent(folder + QStringLiteral("/phone"));
    if (const QString refusal = silent.mount(); !refusal.isEmpty()) {
        std::fprintf(stderr, "no FUSE mount here: %s\n", qPrintable(refusal));
        return 1;
    }

    std::vector<double> alone;
    std::vector<double> beside;
    for (int run = 0; run < settings.runs; ++run) {
        const std::optional<double> without = timeCheck(folder, tree, *drive, std::nullopt);
        const std::optional<double> with = timeCheck(folder, tree, *drive, silent.mountPoint);
        if (!without || !with) {
            std::fprintf(stderr, "the folder's check was not committed within 120 s\n");
            return 1;
        }
        alone.push_back(*without);
        beside.push_back(*with);
    }
    std::printf("files: %lld, runs: %d\n", static_cast<long long>(settings.files), settings.runs);
    std::printf("check committed, alone:                 %.3f s (median)\n", median(alone));
    std::printf("check committed, beside a silent drive: %.3f s (median)\n", median(beside));
    return 0;
}
