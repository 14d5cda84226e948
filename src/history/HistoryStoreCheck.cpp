// Recording one check: the walk merged with the stored inventory, setting down only what
// changed, then the commit that turns those changes into history in one transaction.
#include "history/HistoryStore.h"

#include "history/CancellationError.h"
#include "history/FileTreeWalk.h"
#include "history/ImmediateTransaction.h"
#include "history/InventoryMerge.h"
#include "history/LocationStoppedError.h"
#include "history/RelativePath.h"
#include "history/UnseenReason.h"

#include <QSet>

namespace tallyro::history {

namespace {

// New and resized files (stored_size NULL for a new one), and stored files the walk
// did not find.
const QString stagingScript = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS staging (rel_path TEXT PRIMARY KEY, "
    "size INTEGER NOT NULL, stored_size INTEGER) WITHOUT ROWID;"
    "CREATE TEMP TABLE IF NOT EXISTS removed "
    "(rel_path TEXT PRIMARY KEY, size INTEGER NOT NULL) WITHOUT ROWID;"
    "DELETE FROM temp.staging;"
    "DELETE FROM temp.removed;");

void clearStagedRows(SQLiteConnection &connection)
{
    connection.exec(QStringLiteral("DELETE FROM temp.staging; DELETE FROM temp.removed;"));
}

void clearStaging(SQLiteConnection &connection) noexcept
{
    try {
        clearStagedRows(connection);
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

// The starting point as the file holds it now. A stopped or discarded location has lost
// its inventory, so committing a walk would record every file as added: such a check
// is dropped instead.
std::optional<QDateTime> storedBaseline(SQLiteConnection &connection, const LocationID &id)
{
    SQLiteStatement row = connection.prepare(
        QStringLiteral("SELECT removed_at, baseline_at FROM locations WHERE id = ?"));
    row.bind({id.rawValue});
    if (!row.step() || !row.isNull(0))
        throw LocationStoppedError();
    return row.optionalInstant(1);
}

// Which commit of the location the inventory comes from: each commit takes the next place
// in the history's order (its time alone might repeat).
std::optional<std::int64_t> latestCommit(SQLiteConnection &connection, const LocationID &id)
{
    SQLiteStatement row = connection.prepare(
        QStringLiteral("SELECT last_check_order FROM locations WHERE id = ?"));
    row.bind({id.rawValue});
    if (!row.step())
        return std::nullopt;
    return row.optionalInteger(0);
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

// Where the previous check saw nothing: unreadable, cloud-only or covered by a mount.
QSet<QByteArray> unseenBefore(SQLiteConnection &connection, const LocationID &id)
{
    QSet<QByteArray> paths;
    SQLiteStatement rows = connection.prepare(
        QStringLiteral("SELECT rel_path FROM unreadable_folders WHERE location_id = ?"));
    rows.bind({id.rawValue});
    while (rows.step())
        paths.insert(rows.textBytes(0));
    return paths;
}

QSet<QByteArray> unseenNow(const ScanReport &report)
{
    QSet<QByteArray> paths;
    for (const UnreadableFolder &folder : report.unreadable)
        paths.insert(folder.relativePath);
    for (const QByteArray &folder : report.cloudOnlyFolders)
        paths.insert(folder);
    for (const QByteArray &path : report.coveredPaths)
        paths.insert(path);
    return paths;
}

// New, grown and shrunk files. A new file where the previous check saw nothing may be old,
// so it enters the inventory without being recorded as added.
void recordNewAndChanged(SQLiteConnection &connection, const QSet<QByteArray> &previous,
                         ChangeRecorder &recorder)
{
    SQLiteStatement rows = connection.prepare(
        QStringLiteral("SELECT rel_path, size, stored_size FROM temp.staging"));
    rows.bind({});
    while (rows.step()) {
        const QByteArray path = rows.textBytes(0);
        const std::int64_t newSize = rows.integer(1);
        if (rows.isNull(2)) {
            if (newSize >= 1 && !liesUnder(path, previous))
                recorder.record(path, "added", newSize);
            continue;
        }
        const std::int64_t oldSize = rows.integer(2);
        recorder.record(path, oldSize < newSize ? "grew" : "shrank", newSize - oldSize);
    }
}

// Files gone since the last check. Those where this check saw nothing (a folder it could
// not read, a mount point covering them) stay in the inventory unrecorded: they may well
// still be there. Returns their bytes.
std::int64_t recordRemoved(SQLiteConnection &connection, const LocationID &id,
                           const QSet<QByteArray> &current, ChangeRecorder &recorder)
{
    SQLiteStatement remove = connection.prepare(
        QStringLiteral("DELETE FROM inventory WHERE location_id = ? AND rel_path = ?"));
    SQLiteStatement rows =
        connection.prepare(QStringLiteral("SELECT rel_path, size FROM temp.removed"));
    rows.bind({});
    std::int64_t keptBytes = 0;
    while (rows.step()) {
        const QByteArray path = rows.textBytes(0);
        const std::int64_t size = rows.integer(1);
        if (liesUnder(path, current)) {
            keptBytes += size;
            continue;
        }
        remove.bind({id.rawValue, SQLiteText{path}});
        remove.run();
        if (size >= 1)
            recorder.record(path, "removed", -size);
    }
    return keptBytes;
}

struct RecordedChanges {
    ChangeTotals totals;
    std::int64_t keptBytes = 0; // stored files kept where the check saw nothing
};

RecordedChanges recordChanges(SQLiteConnection &connection, const LocationID &id,
                              std::int64_t scanID, const QDateTime &finishedAt,
                              const QString &day, const ScanReport &report)
{
    ChangeRecorder recorder(connection, id, scanID, finishedAt, day);
    recordNewAndChanged(connection, unseenBefore(connection, id), recorder);
    const std::int64_t keptBytes = recordRemoved(connection, id, unseenNow(report), recorder);
    connection.run(QStringLiteral(
                       "INSERT INTO inventory (location_id, rel_path, size) "
                       // "WHERE true" keeps SQLite from reading ON CONFLICT as a join.
                       "SELECT ?1, rel_path, size FROM temp.staging WHERE true "
                       "ON CONFLICT (location_id, rel_path) DO UPDATE SET size = excluded.size"),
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
    return {totals, keptBytes};
}

void writeUnreadableFolders(SQLiteConnection &connection, const LocationID &id,
                            const ScanReport &report)
{
    connection.run(QStringLiteral("DELETE FROM unreadable_folders WHERE location_id = ?"),
                   {id.rawValue});
    SQLiteStatement insert = connection.prepare(QStringLiteral(
        "INSERT OR IGNORE INTO unreadable_folders (location_id, rel_path, reason) "
        "VALUES (?, ?, ?)"));
    const auto write = [&](const QByteArray &path, UnseenReason reason) {
        insert.bind({id.rawValue, SQLiteText{path}, static_cast<int>(reason)});
        insert.run();
    };
    for (const UnreadableFolder &folder : report.unreadable)
        write(folder.relativePath,
              folder.isPermission ? UnseenReason::permission : UnseenReason::unreadable);
    for (const QByteArray &folder : report.cloudOnlyFolders)
        write(folder, UnseenReason::cloudOnly);
    for (const QByteArray &path : report.coveredPaths)
        write(path, UnseenReason::coveredByMount);
}

void writeCapacitySample(SQLiteConnection &connection, const VolumeReading &reading,
                         const QTimeZone &zone)
{
    connection.run(
        QStringLiteral("INSERT INTO capacity_samples (volume_id, name, mount_path, is_internal, "
                       "read_at, local_day, total, free, available, volume_used, snapshots, "
                       "file_system_name) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {reading.id, reading.name, reading.mountPath, reading.isInternal, reading.readAt,
         LocalDay::fromDate(reading.readAt, zone).description(), reading.totalBytes,
         reading.freeBytes, reading.availableBytes, reading.volumeUsedBytes,
         reading.snapshotCount, reading.fileSystemName});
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
    const LocationID &id = location.id;
    connection.exec(stagingScript);
    try {
        // The drive is read once, after the first whole walk.
        std::optional<std::optional<VolumeReading>> reading;
        const auto walk = [&](bool isBaseline) {
            InventoryMerge merge(connection, id,
                                 isBaseline ? InventoryMerge::Kind::firstCheck
                                            : InventoryMerge::Kind::repeatCheck,
                                 progress);
            const ScanReport report = walkForCheck(location.scanPath, rules, cancellation, merge);
            merge.finish();
            // From here on the check commits even if the flag is raised later.
            if (cancellation.isRaised())
                throw CancellationError();
            if (!reading)
                reading.emplace(capacity ? capacity() : std::nullopt);
            return report;
        };
        const auto commitWalk = [&](bool isBaseline, const ScanReport &report) {
            return commit(connection, location, isBaseline, report, startedAt, clock(), *reading,
                          zone);
        };
        // Inside the write transaction nothing else can change the inventory the walk is
        // merged with. A first check writes the whole inventory as it walks, so it always
        // walks here.
        const auto walkAndCommitHere = [&] {
            const bool isBaseline = !storedBaseline(connection, id);
            if (isBaseline)
                connection.run(QStringLiteral("DELETE FROM inventory WHERE location_id = ?"),
                               {id.rawValue});
            return commitWalk(isBaseline, walk(isBaseline));
        };
        CheckCommit result;
        if (storedBaseline(connection, id)) {
            // A repeat check walks outside the transaction, setting down only its changes.
            // Another check of the location (another process on this history) may commit
            // meanwhile: its changes are history already, so the location is then walked
            // again here and merged with the inventory as it now stands.
            const std::optional<std::int64_t> mergedWith = latestCommit(connection, id);
            const ScanReport report = walk(false);
            result = inImmediateTransaction(connection, [&] {
                if (latestCommit(connection, id) == mergedWith)
                    return commitWalk(false, report);
                clearStagedRows(connection);
                return walkAndCommitHere();
            });
        } else {
            result = inImmediateTransaction(connection, walkAndCommitHere);
        }
        clearStaging(connection);
        return result;
    } catch (...) {
        clearStaging(connection);
        throw;
    }
}

CheckCommit HistoryStore::commit(SQLiteConnection &connection, const LocationRecord &location,
                                 bool isBaseline, const ScanReport &report,
                                 const QDateTime &startedAt, const QDateTime &finishedAt,
                                 const std::optional<VolumeReading> &reading,
                                 const QTimeZone &zone)
{
    const LocationID &id = location.id;
    // Stopped, or stopped and started again, since the walk began.
    if (!storedBaseline(connection, id) != isBaseline)
        throw LocationStoppedError();
    const QString day = LocalDay::fromDate(finishedAt, zone).description();
    const auto unreadableCount = static_cast<std::int64_t>(report.unreadable.size());

    connection.run(
        QStringLiteral("INSERT INTO scan_runs (location_id, started_at, finished_at, local_day, "
                       "outcome, partial, files_seen, tracked_bytes, unreadable_folders, "
                       "cloud_only_bytes, allocated_bytes, trash_bytes) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, ?)"),
        {id.rawValue, startedAt, finishedAt, day, isBaseline ? "baseline" : "check",
         unreadableCount > 0, report.filesSeen, unreadableCount, report.cloudOnlyBytes,
         report.trashBytes});
    const std::int64_t scanID = connection.lastInsertRowID();

    // A first check's inventory was written as it walked.
    const RecordedChanges changes = isBaseline
        ? RecordedChanges()
        : recordChanges(connection, id, scanID, finishedAt, day, report);
    const ChangeTotals &totals = changes.totals;
    // The inventory now holds every file walked and those kept unseen. The kept files still
    // take space on the drive and count among its files as they count in the tracked size,
    // at their sizes: the inventory holds no blocks.
    const std::int64_t tracked = report.totalBytes + changes.keptBytes;
    const std::int64_t allocated = report.allocatedBytes + changes.keptBytes;
    connection.run(
        QStringLiteral("UPDATE scan_runs SET tracked_bytes = ?, allocated_bytes = ? WHERE id = ?"),
        {tracked, allocated, scanID});
    connection.run(QStringLiteral("INSERT INTO tracked_totals (location_id, local_day, bytes) "
                                  "VALUES (?, ?, ?) ON CONFLICT (location_id, local_day) "
                                  "DO UPDATE SET bytes = excluded.bytes"),
                   {id.rawValue, day, tracked});
    // Commits are one at a time, and a checked location's row is never deleted, so the
    // order only grows.
    connection.run(QStringLiteral("UPDATE locations SET last_check_at = ?, tracked_bytes = ?, "
                                  "status = 'active', baseline_at = COALESCE(baseline_at, ?), "
                                  "last_check_order = (SELECT COALESCE(MAX(last_check_order), "
                                  "0) + 1 FROM locations) WHERE id = ?"),
                   {finishedAt, tracked, finishedAt, id.rawValue});
    writeUnreadableFolders(connection, id, report);
    if (reading)
        writeCapacitySample(connection, *reading, zone);
    return {id, isBaseline, totals, tracked, unreadableCount, finishedAt};
}

} // namespace tallyro::history
