// Recording one check: the walk into the staging table, then the commit that turns
// the staged files into history in one transaction.
#include "history/HistoryStore.h"

#include "history/CancellationError.h"
#include "history/FileTreeWalk.h"
#include "history/ImmediateTransaction.h"
#include "history/LocationStoppedError.h"
#include "history/RelativePath.h"
#include "history/SQLiteError.h"

#include <QSet>

#include <sqlite3.h>

namespace tallyro::history {

namespace {

const QString stagingScript = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS staging "
    "(rel_path TEXT PRIMARY KEY, size INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TEMP TABLE IF NOT EXISTS removed (rel_path TEXT PRIMARY KEY) WITHOUT ROWID;"
    "CREATE TEMP TABLE IF NOT EXISTS changed "
    "(rel_path TEXT PRIMARY KEY, size INTEGER NOT NULL) WITHOUT ROWID;"
    "DELETE FROM temp.staging;"
    "DELETE FROM temp.removed;"
    "DELETE FROM temp.changed;");

// The same path staged twice keeps its last size.
const QString stagingInsert =
    QStringLiteral("INSERT OR REPLACE INTO temp.staging (rel_path, size) VALUES (?, ?)");

void clearStaging(SQLiteConnection &connection) noexcept
{
    try {
        connection.exec(QStringLiteral(
            "DELETE FROM temp.staging; DELETE FROM temp.removed; DELETE FROM temp.changed;"));
    } catch (...) {
        // The error that ended the check is the one worth reporting.
    }
}

// Whether the path or one of its folders is in the set.
bool liesUnder(const QByteArray &path, const QSet<QByteArray> &folders)
{
    if (folders.isEmpty())
        return false;
    if (folders.contains(path))
        return true;
    for (qsizetype slash = path.lastIndexOf('/'); slash > 0;
         slash = path.lastIndexOf('/', slash - 1)) {
        if (folders.contains(path.left(slash)))
            return true;
    }
    return false;
}

// The starting point as the file holds it now. A location stopped or discarded while
// its walk ran has lost its inventory, so committing the walk would record every file
// as added: such a check is dropped instead.
std::optional<QDateTime> storedBaseline(SQLiteConnection &connection, const LocationID &id)
{
    SQLiteStatement row = connection.prepare(
        QStringLiteral("SELECT removed_at, baseline_at FROM locations WHERE id = ?"));
    row.bind({id.rawValue});
    if (!row.step() || !row.isNull(0))
        throw LocationStoppedError();
    return row.optionalInstant(1);
}

class ChangeRecorder {
public:
    ChangeRecorder(SQLiteConnection &connection, const LocationID &id, std::int64_t scanID,
                   const QDateTime &finishedAt, const QString &day)
        : m_insert(connection.prepare(QStringLiteral(
              "INSERT INTO observations (location_id, folder, name, action, delta, observed_at, "
              "local_day, source, contributor, scan_id) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, 'measured', ?, ?)"))),
          m_id(id), m_scanID(scanID), m_finishedAt(finishedAt), m_day(day)
    {
    }

    void record(const QByteArray &relativePath, const char *action, std::int64_t delta)
    {
        const auto [folder, name] = splitRelativePath(relativePath);
        m_insert.bind({m_id.rawValue, SQLiteText{folder}, SQLiteText{name}, action, delta,
                       m_finishedAt, m_day, SQLiteText{contributorFolder(folder)}, m_scanID});
        m_insert.run();
        m_totals.add(delta, 1);
    }

    const ChangeTotals &totals() const noexcept { return m_totals; }

private:
    SQLiteStatement m_insert;
    const LocationID &m_id;
    const std::int64_t m_scanID;
    const QDateTime &m_finishedAt;
    const QString &m_day;
    ChangeTotals m_totals;
};

QSet<QByteArray> previousUnreadable(SQLiteConnection &connection, const LocationID &id)
{
    QSet<QByteArray> paths;
    SQLiteStatement rows = connection.prepare(
        QStringLiteral("SELECT rel_path FROM unreadable_folders WHERE location_id = ?"));
    rows.bind({id.rawValue});
    while (rows.step())
        paths.insert(rows.textBytes(0));
    return paths;
}

QSet<QByteArray> currentUnreadable(const ScanReport &report)
{
    QSet<QByteArray> paths;
    for (const UnreadableFolder &folder : report.unreadable)
        paths.insert(folder.relativePath);
    for (const QByteArray &folder : report.cloudOnlyFolders)
        paths.insert(folder);
    return paths;
}

// New, grown and shrunk files. A new file under a folder the previous check could not
// read may be old, so it enters the inventory without being recorded as added.
void recordNewAndChanged(SQLiteConnection &connection, const LocationID &id,
                         const QSet<QByteArray> &previous, ChangeRecorder &recorder)
{
    SQLiteStatement rows = connection.prepare(QStringLiteral(
        "SELECT s.rel_path, s.size, i.size FROM temp.staging s "
        "LEFT JOIN inventory i ON i.location_id = ?1 AND i.rel_path = s.rel_path "
        "WHERE i.rel_path IS NULL OR i.size != s.size"));
    // Every new or changed file enters the inventory afterwards; keeping them aside
    // spares the update a second pass over the whole staging table.
    SQLiteStatement changed = connection.prepare(
        QStringLiteral("INSERT INTO temp.changed (rel_path, size) VALUES (?, ?)"));
    rows.bind({id.rawValue});
    while (rows.step()) {
        const QByteArray path = rows.textBytes(0);
        const std::int64_t newSize = rows.integer(1);
        changed.bind({SQLiteText{path}, newSize});
        changed.run();
        if (rows.isNull(2)) {
            if (newSize >= 1 && !liesUnder(path, previous))
                recorder.record(path, "added", newSize);
            continue;
        }
        const std::int64_t oldSize = rows.integer(2);
        recorder.record(path, oldSize < newSize ? "grew" : "shrank", newSize - oldSize);
    }
}

// Files gone since the last check. Those under a folder that cannot be read now stay
// in the inventory unrecorded: they may well still be there.
void recordRemoved(SQLiteConnection &connection, const LocationID &id,
                   const QSet<QByteArray> &current, ChangeRecorder &recorder)
{
    SQLiteStatement removed = connection.prepare(
        QStringLiteral("INSERT OR IGNORE INTO temp.removed (rel_path) VALUES (?)"));
    SQLiteStatement rows = connection.prepare(QStringLiteral(
        "SELECT i.rel_path, i.size FROM inventory i WHERE i.location_id = ?1 AND NOT EXISTS "
        "(SELECT 1 FROM temp.staging s WHERE s.rel_path = i.rel_path)"));
    rows.bind({id.rawValue});
    while (rows.step()) {
        const QByteArray path = rows.textBytes(0);
        if (liesUnder(path, current))
            continue;
        removed.bind({SQLiteText{path}});
        removed.run();
        const std::int64_t size = rows.integer(1);
        if (size >= 1)
            recorder.record(path, "removed", -size);
    }
}

ChangeTotals recordChanges(SQLiteConnection &connection, const LocationID &id,
                           std::int64_t scanID, const QDateTime &finishedAt, const QString &day,
                           const ScanReport &report)
{
    ChangeRecorder recorder(connection, id, scanID, finishedAt, day);
    recordNewAndChanged(connection, id, previousUnreadable(connection, id), recorder);
    recordRemoved(connection, id, currentUnreadable(report), recorder);
    connection.run(QStringLiteral(
                       "INSERT INTO inventory (location_id, rel_path, size) "
                       // "WHERE true" keeps SQLite from reading ON CONFLICT as a join.
                       "SELECT ?1, rel_path, size FROM temp.changed WHERE true "
                       "ON CONFLICT (location_id, rel_path) DO UPDATE SET size = excluded.size"),
                   {id.rawValue});
    connection.run(QStringLiteral("DELETE FROM inventory WHERE location_id = ?1 AND rel_path IN "
                                  "(SELECT rel_path FROM temp.removed)"),
                   {id.rawValue});
    const ChangeTotals &totals = recorder.totals();
    if (totals.count >= 1) {
        connection.run(
            QStringLiteral("INSERT INTO daily_totals (location_id, local_day, added, freed, "
                           "count) VALUES (?, ?, ?, ?, ?) ON CONFLICT (location_id, local_day) "
                           "DO UPDATE SET added = added + excluded.added, "
                           "freed = freed + excluded.freed, count = count + excluded.count"),
            {id.rawValue, day, totals.added, totals.freed, totals.count});
    }
    return totals;
}

void writeUnreadableFolders(SQLiteConnection &connection, const LocationID &id,
                            const ScanReport &report)
{
    connection.run(QStringLiteral("DELETE FROM unreadable_folders WHERE location_id = ?"),
                   {id.rawValue});
    SQLiteStatement insert = connection.prepare(QStringLiteral(
        "INSERT OR IGNORE INTO unreadable_folders (location_id, rel_path, reason) "
        "VALUES (?, ?, ?)"));
    const auto write = [&](const QByteArray &path, int reason) {
        insert.bind({id.rawValue, SQLiteText{path}, reason});
        insert.run();
    };
    for (const UnreadableFolder &folder : report.unreadable)
        write(folder.relativePath, folder.isPermission ? 1 : 0);
    for (const QByteArray &folder : report.cloudOnlyFolders)
        write(folder, 2);
}

void writeCapacitySample(SQLiteConnection &connection, const VolumeReading &reading,
                         const QTimeZone &zone)
{
    connection.run(
        QStringLiteral("INSERT INTO capacity_samples (volume_id, name, mount_path, is_internal, "
                       "read_at, local_day, total, free, available, volume_used, snapshots) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {reading.id, reading.name, reading.mountPath, reading.isInternal, reading.readAt,
         LocalDay::fromDate(reading.readAt, zone).description(), reading.totalBytes,
         reading.freeBytes, reading.availableBytes, reading.volumeUsedBytes,
         reading.snapshotCount});
}

} // namespace

QFuture<CheckCommit>
HistoryStore::recordCheck(LocationRecord location, ScanRules rules,
                          std::shared_ptr<const CancellationFlag> cancellation, QTimeZone zone,
                          Clock clock, CapacityReader capacity, ProgressReceiver progress)
{
    return m_writer->perform([location = std::move(location), rules = std::move(rules),
                              cancellation = std::move(cancellation), zone = std::move(zone),
                              clock = std::move(clock), capacity = std::move(capacity),
                              progress = std::move(progress)](SQLiteConnection &connection) {
        return checkLocation(connection, location, rules, *cancellation, zone, clock, capacity,
                             progress);
    });
}

CheckCommit HistoryStore::checkLocation(SQLiteConnection &connection,
                                        const LocationRecord &location, const ScanRules &rules,
                                        const CancellationFlag &cancellation,
                                        const QTimeZone &zone, const Clock &clock,
                                        const CapacityReader &capacity,
                                        const ProgressReceiver &progress)
{
    const QDateTime startedAt = clock();
    connection.exec(stagingScript);
    try {
        SQLiteStatement staging = connection.prepare(stagingInsert);
        const ScanReport report = walkForCheck(location.scanPath, rules, progress, cancellation,
                                               connection, staging);
        // From here on the check commits even if the flag is raised later.
        if (cancellation.isRaised())
            throw CancellationError();
        const std::optional<VolumeReading> reading =
            capacity ? capacity() : std::optional<VolumeReading>();
        const CheckCommit result = inImmediateTransaction(connection, [&] {
            return commit(connection, location, report, startedAt, clock(), reading, zone);
        });
        clearStaging(connection);
        return result;
    } catch (...) {
        clearStaging(connection);
        throw;
    }
}

void HistoryStore::stageEntries(const std::vector<ScanEntry> &batch, SQLiteStatement &statement)
{
    // Bound in place rather than copied: this runs once per file, and each entry outlives
    // its step.
    sqlite3_stmt *handle = statement.handle();
    for (const ScanEntry &entry : batch) {
        sqlite3_reset(handle);
        int result = sqlite3_bind_text(handle, 1, entry.relativePath.constData(),
                                       static_cast<int>(entry.relativePath.size()), SQLITE_STATIC);
        if (result == SQLITE_OK)
            result = sqlite3_bind_int64(handle, 2, entry.size);
        if (result == SQLITE_OK)
            result = sqlite3_step(handle);
        if (result != SQLITE_DONE)
            throw SQLiteError(result, statement.connection().errorMessage());
    }
    sqlite3_reset(handle);
}

CheckCommit HistoryStore::commit(SQLiteConnection &connection, const LocationRecord &location,
                                 const ScanReport &report, const QDateTime &startedAt,
                                 const QDateTime &finishedAt,
                                 const std::optional<VolumeReading> &reading,
                                 const QTimeZone &zone)
{
    const LocationID &id = location.id;
    const bool isBaseline = !storedBaseline(connection, id);
    const QString day = LocalDay::fromDate(finishedAt, zone).description();
    const auto unreadableCount = static_cast<std::int64_t>(report.unreadable.size());

    connection.run(
        QStringLiteral("INSERT INTO scan_runs (location_id, started_at, finished_at, local_day, "
                       "outcome, partial, files_seen, tracked_bytes, unreadable_folders, "
                       "cloud_only_bytes, allocated_bytes, trash_bytes) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
        {id.rawValue, startedAt, finishedAt, day, isBaseline ? "baseline" : "check",
         unreadableCount > 0, report.filesSeen, unreadableCount, report.cloudOnlyBytes,
         report.allocatedBytes, report.trashBytes});
    const std::int64_t scanID = connection.lastInsertRowID();

    ChangeTotals totals;
    if (isBaseline) {
        connection.run(QStringLiteral("DELETE FROM inventory WHERE location_id = ?"),
                       {id.rawValue});
        connection.run(QStringLiteral("INSERT INTO inventory (location_id, rel_path, size) "
                                      "SELECT ?, rel_path, size FROM temp.staging"),
                       {id.rawValue});
    } else {
        totals = recordChanges(connection, id, scanID, finishedAt, day, report);
    }

    const std::int64_t tracked =
        connection
            .scalarInt64(QStringLiteral(
                             "SELECT COALESCE(SUM(size), 0) FROM inventory WHERE location_id = ?"),
                         {id.rawValue})
            .value_or(0);
    connection.run(QStringLiteral("UPDATE scan_runs SET tracked_bytes = ? WHERE id = ?"),
                   {tracked, scanID});
    connection.run(QStringLiteral("INSERT INTO tracked_totals (location_id, local_day, bytes) "
                                  "VALUES (?, ?, ?) ON CONFLICT (location_id, local_day) "
                                  "DO UPDATE SET bytes = excluded.bytes"),
                   {id.rawValue, day, tracked});
    connection.run(QStringLiteral("UPDATE locations SET last_check_at = ?, tracked_bytes = ?, "
                                  "status = 'active', baseline_at = COALESCE(baseline_at, ?) "
                                  "WHERE id = ?"),
                   {finishedAt, tracked, finishedAt, id.rawValue});
    writeUnreadableFolders(connection, id, report);
    if (reading)
        writeCapacitySample(connection, *reading, zone);
    return {id, isBaseline, totals, tracked, unreadableCount, finishedAt};
}

} // namespace tallyro::history
