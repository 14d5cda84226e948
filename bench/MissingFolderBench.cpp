// Measures what a tracked folder that stays missing costs when the folder that held it holds
// many others (200,000 by default): a Check Now and a status refresh after a mount event with
// the folder present, then with it deleted, the first check after it went apart from the
// later ones. Each figure is the CPU time of the whole process, the median of the runs.
//
//   missing_folder_bench [--siblings N] [--runs R] [--dir D]
#include "BenchArguments.h"
#include "MedianTime.h"
#include "ProcessTime.h"

#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "platform/Bookmark.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include <sys/stat.h>

using namespace tallyro;

namespace {

struct Settings {
    int siblings = 200'000;
    int runs = 5;
    QString base = QDir::tempPath();
};

Settings readSettings(int argc, char **argv)
{
    const BenchArguments arguments(argc, argv);
    Settings settings;
    settings.siblings = arguments.count("--siblings", settings.siblings);
    settings.runs = arguments.count("--runs", settings.runs);
    settings.base = arguments.folder("--dir", settings.base);
    return settings;
}

bool makeSiblings(const QString &parent, int count)
{
    for (int index = 0; index < count; ++index) {
        const QByteArray path = QFile::encodeName(QStringLiteral("%1/%2").arg(parent).arg(index));
        if (::mkdir(path.constData(), 0755) != 0)
            return false;
    }
    return true;
}

struct Cost {
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

Cost costOf(const std::function<void()> &work)
{
    QElapsedTimer wall;
    wall.start();
    const double before = cpuSeconds();
    work();
    return {cpuSeconds() - before, static_cast<double>(wall.nsecsElapsed()) / 1e9};
}

double medianCpu(int runs, const std::function<void()> &work)
{
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run)
        seconds.push_back(costOf(work).cpuSeconds);
    return median(std::move(seconds));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Settings settings = readSettings(argc, argv);
    QTemporaryDir temporary(settings.base + QStringLiteral("/tallyro-missing-XXXXXX"));
    if (!temporary.isValid()) {
        std::fprintf(stderr, "no temporary folder in %s\n", qPrintable(settings.base));
        return 1;
    }
    const QString folder = QDir(temporary.path()).canonicalPath();
    const QString parent = folder + QStringLiteral("/parent");
    const QString tracked = parent + QStringLiteral("/tracked");
    QDir().mkpath(tracked);
    if (!makeSiblings(parent, settings.siblings)) {
        std::fprintf(stderr, "could not make the folders in %s\n", qPrintable(parent));
        return 1;
    }
    const std::optional<checking::DriveInfo> drive = checking::DriveInfo::containing(folder);
    if (!drive) {
        std::fprintf(stderr, "the temporary folder's file system has no lasting identity\n");
        return 1;
    }
    const QString data = folder + QStringLiteral("/data");
    auto store = std::make_shared<history::HistoryStore>(data);
    history::LocationRecord record;
    record.id = history::LocationID{QUuid::createUuid().toString(QUuid::WithoutBraces)};
    record.name = QStringLiteral("tracked");
    record.path = record.scanPath = tracked;
    record.volumeID = drive->id;
    record.volumeName = drive->name;
    record.bookmark = platform::Bookmark::make(tracked);
    record.addedAt = QDateTime::currentDateTimeUtc();
    store->addLocation(record).waitForFinished();

    checking::ScanCoordinator coordinator(store, data, [](const checking::CoordinatorEvent &) {});
    const auto check = [&] { coordinator.run(true).waitForFinished(); };
    const auto refresh = [&] { coordinator.refreshStatuses().waitForFinished(); };
    check();
    const double presentCheck = medianCpu(settings.runs, check);
    const double presentRefresh = medianCpu(settings.runs, refresh);

    QDir(tracked).removeRecursively();
    // Gone for a while, as a folder the user deleted: a folder changed within the last second
    // is searched again at every check.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    checking::CheckRunSummary first;
    const Cost firstCheck = costOf([&] { first = coordinator.run(true).result(); });
    const double missingCheck = medianCpu(settings.runs, check);
    const double missingRefresh = medianCpu(settings.runs, refresh);

    std::printf("a tracked folder among %d folders, runs: %d (CPU of the process, median)\n",
                settings.siblings, settings.runs);
    std::printf("present: Check Now %.3f s, refresh after a mount event %.3f s\n", presentCheck,
                presentRefresh);
    std::printf("missing, first Check Now: %.3f s CPU, %.3f s wall%s\n", firstCheck.cpuSeconds,
                firstCheck.wallSeconds,
                first.failures.empty() ? "" : " (its drive was said not to answer)");
    std::printf("missing, later: Check Now %.3f s, refresh after a mount event %.3f s\n",
                missingCheck, missingRefresh);
    return 0;
}
