// Times the page queries on a large history: the 90-day snapshot, a day of many changes
// and a 30-day contributor list. The history is generated with SQL in one transaction,
// row for row what checks write, rather than by checking a real tree.
//
//   read_bench [--files N] [--changes M] [--dir D]
//
// With --dir the history is kept in D and reused by later runs of the same day.
#include "GeneratedHistory.h"
#include "MedianTime.h"

#include "history/HistoryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace tallyro::history;

namespace {

constexpr int runs = 7;

struct Settings {
    std::int64_t files = 1'000'000;
    std::int64_t changes = 100'000;
    QString folder;
};

Settings parse(const QStringList &arguments)
{
    Settings settings;
    for (qsizetype index = 1; index + 1 < arguments.size(); index += 2) {
        if (arguments[index] == "--files")
            settings.files = arguments[index + 1].toLongLong();
        else if (arguments[index] == "--changes")
            settings.changes = arguments[index + 1].toLongLong();
        else if (arguments[index] == "--dir")
            settings.folder = arguments[index + 1];
    }
    return settings;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Settings settings = parse(application.arguments());
    QTemporaryDir temporary;
    const QString dataFolder = settings.folder.isEmpty() ? temporary.filePath("Tallyro")
                                                         : settings.folder;
    const QString path = QDir(dataFolder).filePath(HistoryStore::databaseFileName());
    const bool generated = !QFileInfo::exists(path);
    HistoryStore store(dataFolder);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const LocalDay today = LocalDay::fromDate(QDateTime::currentDateTimeUtc(), zone);
    const double todayStart = today.startDate(zone).toMSecsSinceEpoch() / 1000.0;

    QElapsedTimer timer;
    timer.start();
    if (generated)
        generateHistory(store, settings.files, settings.changes, today, todayStart);
    std::printf("history: %lld files, %lld changes today, generated in %.1f s, %.1f MB\n",
                static_cast<long long>(settings.files), static_cast<long long>(settings.changes),
                static_cast<double>(timer.elapsed()) / 1000.0,
                static_cast<double>(QFileInfo(path).size()) / 1e6);

    std::size_t locations = 0;
    const double snapshotTime = medianMilliseconds(
        runs, [&] { return store.snapshot(today).result().locations.size(); }, locations);
    std::size_t changes = 0;
    const double changesTime = medianMilliseconds(
        runs, [&] { return store.changes(today, std::nullopt).result().size(); }, changes);
    std::size_t contributors = 0;
    const DayRange month{today.addingDays(-29, zone), today};
    const double contributorsTime = medianMilliseconds(
        runs, [&] { return store.periodContributors(month, std::nullopt, 10).result().size(); },
        contributors);
    std::printf("snapshot: %zu locations; day: %zu changes; 30 days: %zu contributors "
                "(median of %d runs)\n",
                locations, changes, contributors, runs);
    std::printf("snapshot_ms %.1f day_changes_ms %.1f contributors_ms %.1f\n", snapshotTime,
                changesTime, contributorsTime);
    return 0;
}
