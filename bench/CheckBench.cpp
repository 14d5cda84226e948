// Times the check of a generated tree: a first check (the starting point), a second one
// after 1% of the files changed and a third with nothing changed, each against find(1)
// walking the same tree. Each check also reports its CPU time and the bytes it caused
// to be written. The same number of files is checked spread over folders and all in one
// folder, and the cost per file of the one folder is given against the spread tree's.
//
//   check_bench [--files N] [--dir D] [--layout spread|one|both]
#include "BenchArguments.h"
#include "BenchLocation.h"
#include "BenchTree.h"
#include "ProcessMemory.h"
#include "ProcessTime.h"

#include "history/HistoryStore.h"
#include "history/ScanRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>


using namespace tallyro::history;

namespace {

double seconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double timeFind(const QByteArray &root)
{
    const std::string command = "find '" + root.toStdString() + "' -printf '%s %b\\n' >/dev/null";
    QElapsedTimer timer;
    timer.start();
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "find failed\n");
    return seconds(timer);
}

double peakMemoryMegabytes()
{
    const long peak = peakResidentKiB();
    return peak < 0 ? 0 : static_cast<double>(peak) / 1024.0;
}

double megabytes(const QString &path)
{
    return static_cast<double>(QFileInfo(path).size()) / 1e6;
}

// Bytes this process caused to be written: counted as pages are dirtied, less those
// truncated or deleted before they were written back.
double writtenMegabytes()
{
    std::ifstream io("/proc/self/io");
    std::map<std::string, double> counters;
    std::string name;
    double value = 0;
    while (io >> name >> value)
        counters[name] = value;
    return (counters["write_bytes:"] - counters["cancelled_write_bytes:"]) / 1e6;
}

struct CheckFigures {
    double seconds;
    double peakMegabytes;
    double writtenMegabytes;
};

CheckFigures timeCheck(const char *label, HistoryStore &store, const LocationRecord &location,
                       const ScanRules &rules, std::int64_t files)
{
    resetPeakResident(); // each check reports its own peak
    const double cpuBefore = cpuSeconds();
    const double writtenBefore = writtenMegabytes();
    QElapsedTimer timer;
    timer.start();
    const CheckCommit commit =
        store
            .recordCheck(location, rules, std::make_shared<CancellationFlag>(),
                         QTimeZone::systemTimeZone(),
                         [] { return QDateTime::currentDateTimeUtc(); }, {}, {})
            .result();
    const CheckFigures figures{seconds(timer), peakMemoryMegabytes(),
                               writtenMegabytes() - writtenBefore};
    const QString database = QDir(store.directory()).filePath(HistoryStore::databaseFileName());
    std::printf("%s check: %.0f files/s, %.2f s wall, %.2f s CPU, peak RSS %.1f MB, "
                "%lld changes, written %.2f MB, database %.1f MB, WAL %.1f MB\n",
                label, static_cast<double>(files) / figures.seconds, figures.seconds,
                cpuSeconds() - cpuBefore, figures.peakMegabytes,
                static_cast<long long>(commit.totals.count), figures.writtenMegabytes,
                megabytes(database), megabytes(database + QStringLiteral("-wal")));
    return figures;
}

struct TreeFigures {
    CheckFigures first;
    CheckFigures second;
    CheckFigures unchanged;
};

// Generates the tree in a folder of its own below base, with its own history, checks it
// three times and removes it.
TreeFigures benchTree(const char *name, bench_tree::Layout layout, std::int64_t files,
                      const QString &base)
{
    QTemporaryDir work(QDir(base).filePath(QStringLiteral("tallyro-bench-XXXXXX")));
    work.setAutoRemove(false);
    const QByteArray root = QFile::encodeName(work.filePath(QStringLiteral("tree")));
    const QString data = work.filePath(QStringLiteral("data"));

    std::printf("%s: generating %lld files in %s\n", name, static_cast<long long>(files),
                root.constData());
    bench_tree::generate(root, files, layout);

    TreeFigures figures{};
    {
        HistoryStore store(data);
        LocationRecord location = addBenchLocation(store, root);
        // Only the history is left out: the drives' trash folders are no part of the tree,
        // and resolving them would wait on any drive that hangs.
        const ScanRules rules(location.scanPath, false, {data});

        timeFind(root); // the same warm cache for every timed pass
        const double firstFind = timeFind(root);
        std::printf("find: %.2f s\n", firstFind);
        figures.first = timeCheck("first", store, location, rules, files);
        location.baselineAt = QDateTime::currentDateTimeUtc();

        bench_tree::changeOnePercent(root, files, layout);
        timeFind(root);
        const double secondFind = timeFind(root);
        std::printf("find: %.2f s\n", secondFind);
        figures.second = timeCheck("second", store, location, rules, files);

        timeFind(root);
        const double thirdFind = timeFind(root);
        std::printf("find: %.2f s\n", thirdFind);
        figures.unchanged = timeCheck("unchanged", store, location, rules, files);

        std::printf("%s: first/find %.2f second/find %.2f unchanged/find %.2f "
                    "peak_rss_mb %.0f unchanged_written_mb %.2f\n",
                    name, figures.first.seconds / firstFind, figures.second.seconds / secondFind,
                    figures.unchanged.seconds / thirdFind,
                    std::max({figures.first.peakMegabytes, figures.second.peakMegabytes,
                              figures.unchanged.peakMegabytes}),
                    figures.unchanged.writtenMegabytes);
    }
    bench_tree::remove(QFile::encodeName(work.path()));
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const BenchArguments arguments(argc, argv);
    const std::int64_t files = arguments.number("--files", 1'000'000);
    const QString base = arguments.folder("--dir", QDir::tempPath());
    const std::string layout = arguments.text("--layout").value_or("both");
    if (layout != "spread" && layout != "one" && layout != "both") {
        std::fprintf(stderr, "--layout takes spread, one or both\n");
        return 2;
    }
    std::optional<TreeFigures> spread;
    std::optional<TreeFigures> oneFolder;
    if (layout != "one")
        spread = benchTree("spread", bench_tree::Layout::spread, files, base);
    if (layout != "spread")
        oneFolder = benchTree("one folder", bench_tree::Layout::oneFolder, files, base);
    if (spread && oneFolder) {
        // The same number of files in both trees: the ratio of times is that of the costs
        // per file.
        std::printf("one folder/spread per file: first %.2f second %.2f unchanged %.2f\n",
                    oneFolder->first.seconds / spread->first.seconds,
                    oneFolder->second.seconds / spread->second.seconds,
                    oneFolder->unchanged.seconds / spread->unchanged.seconds);
    }
    return 0;
}
