// Measures what a Check Now of unchanged folders costs in CPU time as the mount table grows:
// the same folders checked once with 30 extra mounts and once with 200 (bind mounts of a
// folder of the same drive, as a machine with snaps and containers lists hundreds), and the
// threads the process holds right after each Check Now (those that wait for drives included).
//
//   mount_table_bench [--folders N] [--files F] [--runs R] [--more-mounts M] [--dir D]
//
// Runs as root in a mount namespace of its own, so the mounts it makes are nobody else's.
#include "BenchArguments.h"
#include "BenchTree.h"
#include "BindMounts.h"
#include "MedianTime.h"
#include "OwnMountNamespace.h"
#include "ProcessMemory.h"
#include "ProcessTime.h"

#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "platform/Bookmark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tallyro;

namespace {

struct Settings {
    int folders = 40;
    std::int64_t files = 200;
    int runs = 3;
    int moreMounts = 200;
    QString base = QDir::tempPath();
};

Settings readSettings(int argc, char **argv)
{
    const BenchArguments arguments(argc, argv);
    Settings settings;
    settings.folders = arguments.count("--folders", settings.folders);
    settings.files = arguments.number("--files", settings.files);
    settings.runs = arguments.count("--runs", settings.runs);
    settings.moreMounts = arguments.count("--more-mounts", settings.moreMounts);
    settings.base = arguments.folder("--dir", settings.base);
    return settings;
}

struct CheckCost {
    double cpuSeconds = 0;
    long threadsAfter = 0;
};

// The CPU seconds of a Check Now of the folders, after a first check made their starting
// points, and the threads right after it.
CheckCost checkCost(const QString &folder, const std::vector<QString> &trees,
                    const checking::DriveInfo &drive)
{
    const QString data = folder + QStringLiteral("/data");
    QDir(data).removeRecursively();
    auto store = std::make_shared<history::HistoryStore>(data);
    for (const QString &tree : trees) {
        history::LocationRecord record;
        record.id = history::LocationID{QUuid::createUuid().toString(QUuid::WithoutBraces)};
        record.name = QDir(tree).dirName();
        record.path = record.scanPath = tree;
        record.volumeID = drive.id;
        record.volumeName = drive.name;
        record.bookmark = platform::Bookmark::make(tree);
        record.addedAt = QDateTime::currentDateTimeUtc();
        store->addLocation(record).waitForFinished();
    }
    checking::ScanCoordinator coordinator(store, data, [](const checking::CoordinatorEvent &) {});
    coordinator.run(true).waitForFinished();
    const double before = cpuSeconds();
    const checking::CheckRunSummary summary = coordinator.run(true).result();
    const CheckCost cost{cpuSeconds() - before, threadCount()};
    if (summary.committed.size() != trees.size())
        std::fprintf(stderr, "only %zu of %zu folders were checked\n", summary.committed.size(),
                     trees.size());
    return cost;
}

} // namespace

int main(int argc, char **argv)
{
    if (!ownMountNamespace()) {
        std::fprintf(stderr, "no mount namespace of its own: run it as root\n");
        return 1;
    }
    QCoreApplication application(argc, argv);
    const Settings settings = readSettings(argc, argv);
    QTemporaryDir temporary(settings.base + QStringLiteral("/tallyro-mounts-XXXXXX"));
    if (!temporary.isValid()) {
        std::fprintf(stderr, "no temporary folder in %s\n", qPrintable(settings.base));
        return 1;
    }
    const QString folder = QDir(temporary.path()).canonicalPath();
    std::vector<QString> trees;
    for (int index = 0; index < settings.folders; ++index) {
        trees.push_back(QStringLiteral("%1/folders/%2").arg(folder).arg(index));
        bench_tree::generate(QFile::encodeName(trees.back()), settings.files);
    }
    const QString source = folder + QStringLiteral("/bound");
    QDir().mkpath(source);
    const std::optional<checking::DriveInfo> drive = checking::DriveInfo::containing(folder);
    if (!drive) {
        std::fprintf(stderr, "the temporary folder's file system has no lasting identity\n");
        return 1;
    }

    std::vector<QByteArray> mounted;
    struct Result {
        int mounts = 0;
        double cpuSeconds = 0;
        long threadsAfter = 0;
    };
    std::vector<Result> results;
    for (const int count : {30, settings.moreMounts}) {
        if (!bindUpTo(count, source, folder + QStringLiteral("/mounts"), mounted)) {
            std::fprintf(stderr, "a bind mount was refused: run it as root\n");
            return 1;
        }
        std::vector<double> seconds;
        long threads = 0;
        for (int run = 0; run < settings.runs; ++run) {
            const CheckCost cost = checkCost(folder, trees, *drive);
            seconds.push_back(cost.cpuSeconds);
            threads = std::max(threads, cost.threadsAfter);
        }
        results.push_back({count, median(seconds), threads});
    }
    unbindAll(mounted);

    std::printf("folders: %d of %lld files, runs: %d\n", settings.folders,
                static_cast<long long>(settings.files), settings.runs);
    for (const Result &result : results)
        std::printf("Check Now with %4d extra mounts: %.3f s CPU (median), %ld threads after\n",
                    result.mounts, result.cpuSeconds, result.threadsAfter);
    std::printf("ratio: %.2f\n", results[1].cpuSeconds / results[0].cpuSeconds);
    return 0;
}
