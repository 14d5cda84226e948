// Times the page queries on a large history: the 90-day snapshot, a day of many changes
// and a 30-day contributor list. The history is generated with SQL in one transaction,
// row for row what checks write, rather than by checking a real tree.
//
//   read_bench [--files N] [--changes M] [--dir D]
//
// With --dir the history is kept in D and reused by later runs of the same day.
#include "MedianTime.h"

#include "history/HistoryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace tallyro::history;

namespace {

constexpr int locationCount = 4;
constexpr int checksToday = 12;
constexpr std::int64_t changesPerEarlierDay = 2000;
constexpr std::int64_t estimateRows = 5000;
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

// A counter table 0 ..< count for INSERT ... SELECT.
QString numbers(std::int64_t count)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i + 1 < %1) ")
        .arg(count);
}

// The day `back` days before today, as SQLite computes it from today's key.
QString dayBefore(const QString &back)
{
    return QStringLiteral("date(:today, '-' || (%1) || ' days')").arg(back);
}

void generate(SQLiteConnection &connection, const Settings &settings, LocalDay today,
              double todayStart)
{
    const auto run = [&](const QString &sql) {
        SQLiteStatement statement = connection.prepare(sql);
        const int count = sqlite3_bind_parameter_count(statement.handle());
        SQLiteParameters parameters;
        for (int index = 1; index <= count; ++index) {
            const QByteArray name = sqlite3_bind_parameter_name(statement.handle(), index);
            if (name == ":today")
                parameters.emplace_back(today.description());
            else
                parameters.emplace_back(todayStart);
        }
        statement.bind(parameters);
        statement.run();
    };
    // Four locations checked every day for 90 days; two are whole drives.
    run(numbers(locationCount)
        + "INSERT INTO locations (id, name, path, scan_path, kind, volume_id, volume_name, "
          "case_sensitive, added_at, baseline_at, last_check_at, tracked_bytes, status) "
          "SELECT 'location-' || i, 'Location ' || i, '/data/' || i, '/data/' || i, "
          "CASE WHEN i < 2 THEN 'volume' ELSE 'folder' END, 'volume-' || (i % 2), 'Disk', 0, "
          ":start - 90 * 86400 + i, :start - 89 * 86400, :start + 20 * 3600, 0, 'active' "
          "FROM n");
    run(numbers(settings.files)
        + "INSERT INTO inventory (location_id, rel_path, size) "
          "SELECT 'location-' || (i % 4), "
          "printf('d%03d/s%02d/f%07d.dat', i / 4 % 200, i / 800 % 25, i), "
          "(i * 7919) % 5000000 + 1 FROM n");
    // One check per location and earlier day, twelve today.
    run(numbers(locationCount * (89 + checksToday))
        + "INSERT INTO scan_runs (location_id, started_at, finished_at, local_day, outcome, "
          "partial, files_seen, tracked_bytes, unreadable_folders, cloud_only_bytes, "
          "allocated_bytes, trash_bytes) "
          "SELECT 'location-' || (i % 4), t - 60, t, d, "
          "CASE WHEN i < 4 THEN 'baseline' ELSE 'check' END, i % 97 = 0, 250000, "
          "1000000000 + i, 0, 0, 1200000000 + i, 1000000 FROM ("
          "SELECT i, CASE WHEN i / 4 < 89 THEN :start - (89 - i / 4) * 86400 + 36000 "
          "ELSE :start + 28800 + (i / 4 - 89) * 3600 END AS t, "
          "CASE WHEN i / 4 < 89 THEN " + dayBefore("89 - i / 4") + " ELSE :today END AS d "
          "FROM n)");
    const QString change =
        "INSERT INTO observations (location_id, folder, name, action, delta, observed_at, "
        "local_day, source, contributor, scan_id) "
        "SELECT 'location-' || (i % 4), printf('d%03d/s%02d', i / 4 % 200, i / 800 % 25), "
        "printf('f%07d.dat', i), "
        "CASE i % 4 WHEN 0 THEN 'added' WHEN 1 THEN 'grew' WHEN 2 THEN 'shrank' "
        "ELSE 'removed' END, "
        "CASE WHEN i % 4 < 2 THEN 1 ELSE -1 END * ((i * 7919) % 5000000 + 1), {time}, {day}, "
        "'measured', printf('d%03d/s%02d', i / 4 % 200, i / 800 % 25), 1 FROM n";
    const auto changes = [&](std::int64_t count, const QString &time, const QString &day) {
        run(numbers(count) + QString(change).replace("{time}", time).replace("{day}", day));
    };
    changes(89 * changesPerEarlierDay, ":start - (1 + i / 2000) * 86400 + 36000",
            dayBefore("1 + i / 2000"));
    changes(settings.changes,
            QStringLiteral(":start + 28800 + (i % %1) * 3600").arg(checksToday), ":today");
    run("INSERT INTO daily_totals (location_id, local_day, added, freed, count) "
        "SELECT location_id, local_day, SUM(CASE WHEN delta > 0 THEN delta ELSE 0 END), "
        "SUM(CASE WHEN delta < 0 THEN -delta ELSE 0 END), COUNT(*) FROM observations "
        "GROUP BY location_id, local_day");
    run("INSERT INTO tracked_totals (location_id, local_day, bytes) "
        "SELECT location_id, local_day, MAX(tracked_bytes) FROM scan_runs "
        "GROUP BY location_id, local_day");
    run("INSERT INTO capacity_samples (volume_id, name, mount_path, is_internal, read_at, "
        "local_day, total, free, available, volume_used, snapshots) "
        "SELECT 'volume-' || (id % 2), 'Disk', '/', 1, finished_at, local_day, "
        "2000000000000, 800000000000, 850000000000, 1200000000000, 3 FROM scan_runs");
    run(numbers(estimateRows)
        + "INSERT INTO estimates (location_id, local_day, folder, name, bytes, file_count, "
          "contributor, made_at) "
          "SELECT 'location-3', " + dayBefore("30 + i % 59") + ", "
          "printf('d%03d/s%02d', i % 200, i % 25), '', i * 1000 + 1, i % 9 + 1, "
          "printf('d%03d/s%02d', i % 200, i % 25), :start FROM n");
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
    if (generated) {
        store.writer().performAndWait([&](SQLiteConnection &connection) {
            connection.exec("BEGIN IMMEDIATE");
            generate(connection, settings, today, todayStart);
            connection.exec("COMMIT");
            connection.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        });
    }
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
