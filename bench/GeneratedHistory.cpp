/*
 * Fills a history database with synthetic rows using SQL alone. generateHistory opens one
 * immediate transaction on the store's writer, generate runs a fixed sequence of INSERT ... SELECT
 * statements, and the commit is followed by a write-ahead-log checkpoint. Each statement draws its
 * rows from the recursive counter built by numbers, and dayBefore lets SQLite count days back from
 * today's key. The summary statements read observations and scan_runs, so they must run after
 * those tables are filled.
 */
#include "GeneratedHistory.h"

#include <sqlite3.h>

namespace tallyro::history {

namespace {

constexpr int locationCount = 4;
// Today's scan runs and changes are spaced an hour apart from 8:00, which is todayStart plus 28800
// seconds.
constexpr int checksToday = 12;
constexpr std::int64_t changesPerEarlierDay = 2000;
// These estimate rows all belong to location-3 and fall between 30 and 88 days before today.
constexpr std::int64_t estimateRows = 5000;

// A counter table 0 ..< count for INSERT ... SELECT.
QString numbers(std::int64_t count)
{
    // The seed row is always emitted and the WHERE tests i + 1. For 3 the rows are 0, 1 and 2; for
    // 0 or 1 the only row is 0.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i + 1 < %1) ")
        .arg(count);
}

// The day `back` days before today, as SQLite computes it from today's key.
QString dayBefore(const QString &back)
{
    // `back` is pasted in as an SQL expression. With back "89 - i / 4" and i = 8, the modifier
    // becomes '-87 days'.
    return QStringLiteral("date(:today, '-' || (%1) || ' days')").arg(back);
}

void generate(SQLiteConnection &connection, std::int64_t files, std::int64_t todayChanges,
              LocalDay today, double todayStart)
{
    const auto run = [&](const QString &sql) {
        SQLiteStatement statement = connection.prepare(sql);
        // Parameters are bound by name, with indexes starting at 1 and names keeping their colon.
        // :today gets the day's key and every other parameter, in practice :start, gets
        // todayStart.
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
          "case_sensitive, added_at, baseline_at, last_check_at, last_check_order, "
          "tracked_bytes, status) "
          "SELECT 'location-' || i, 'Location ' || i, '/data/' || i, '/data/' || i, "
          "CASE WHEN i < 2 THEN 'volume' ELSE 'folder' END, 'volume-' || (i % 2), 'Disk', 0, "
          ":start - 90 * 86400 + i, :start - 89 * 86400, :start + 20 * 3600, i + 1, 0, "
          "'active' FROM n");
    // File i goes to location i % 4, and its size (i * 7919) % 5000000 + 1 always lies between 1
    // and 5,000,000.
    run(numbers(files)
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
    // The action cycles with i % 4, and only added and grew carry positive deltas. For example, i
    // = 6 lands on location-2 as shrank with delta -47515.
    const QString change =
        "INSERT INTO observations (location_id, folder, name, action, delta, observed_at, "
        "local_day, source, contributor, scan_id) "
        "SELECT 'location-' || (i % 4), printf('d%03d/s%02d', i / 4 % 200, i / 800 % 25), "
        "printf('f%07d.dat', i), "
        "CASE i % 4 WHEN 0 THEN 'added' WHEN 1 THEN 'grew' WHEN 2 THEN 'shrank' "
        "ELSE 'removed' END, "
        "CASE WHEN i % 4 < 2 THEN 1 ELSE -1 END * ((i * 7919) % 5000000 + 1), {time}, {day}, "
        "'measured', printf('d%03d/s%02d', i / 4 % 200, i / 800 % 25), 1 FROM n";
    // The placeholders are replaced in a copy, so the template stays intact for the next call.
    const auto changes = [&](std::int64_t count, const QString &time, const QString &day) {
        run(numbers(count) + QString(change).replace("{time}", time).replace("{day}", day));
    };
    // i / 2000 puts 2,000 changes on each day: i from 0 to 1999 falls one day back at 10:00, and
    // so on back to the 89th day.
    changes(89 * changesPerEarlierDay, ":start - (1 + i / 2000) * 86400 + 36000",
            dayBefore("1 + i / 2000"));
    // i % 12 spreads today's changes over the hours 8:00 to 19:00.
    changes(todayChanges,
            QStringLiteral(":start + 28800 + (i % %1) * 3600").arg(checksToday), ":today");
    // Totals are recomputed from every observation, so both batches of changes must already be in
    // place.
    run("INSERT INTO daily_totals (location_id, local_day, added, freed, count) "
        "SELECT location_id, local_day, SUM(CASE WHEN delta > 0 THEN delta ELSE 0 END), "
        "SUM(CASE WHEN delta < 0 THEN -delta ELSE 0 END), COUNT(*) FROM observations "
        "GROUP BY location_id, local_day");
    run("INSERT INTO tracked_totals (location_id, local_day, bytes) "
        "SELECT location_id, local_day, MAX(tracked_bytes) FROM scan_runs "
        "GROUP BY location_id, local_day");
    // Each scan run gets one capacity sample, and its volume is chosen by the parity of the run's
    // id.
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

void generateHistory(HistoryStore &store, std::int64_t files, std::int64_t todayChanges,
                     LocalDay today, double todayStart)
{
    store.writer().performAndWait([&](SQLiteConnection &connection) {
        // IMMEDIATE takes the write lock at the start, so every row is committed together.
        connection.exec("BEGIN IMMEDIATE");
        generate(connection, files, todayChanges, today, todayStart);
        connection.exec("COMMIT");
        // TRUNCATE copies the logged pages into the database file and empties the log file.
        connection.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    });
}

} // namespace tallyro::history
