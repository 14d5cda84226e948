/*
 * Keeps the tracked locations in the `locations` table, together with each location's inventory
 * and unreadable folder rows. The methods that take a connection run one statement or one
 * immediate transaction. The QFuture methods hand that work to the reader connection for reads or
 * the writer connection for changes, capturing their arguments by value so they outlive the call.
 * Removing or discarding a location deletes its inventory and unreadable folders in the same
 * transaction as the change to its row.
 */
#include "history/HistoryStore.h"

#include "history/ImmediateTransaction.h"
#include "history/SQLiteStatement.h"
#include "history/UnseenReason.h"

namespace tallyro::history {

namespace {

// Column order of readLocationRow.
const char *const selectLocations =
    "SELECT id, name, path, scan_path, kind, volume_id, volume_name, case_sensitive, "
    "bookmark, added_at, removed_at, baseline_at, last_check_at, tracked_bytes, status, "
    "estimated_at, subvolume, last_check_order FROM locations ORDER BY added_at";

// Unknown words fall back to the everyday case, so a row written by a later version
// still reads.
LocationRecord readLocationRow(const SQLiteStatement &row)
{
    LocationRecord record;
    record.id = LocationID{row.text(0)};
    record.name = row.text(1);
    record.path = row.text(2);
    record.scanPath = row.text(3);
    record.kind = locationKindFromStoredWord(row.text(4)).value_or(LocationKind::folder);
    record.volumeID = row.text(5);
    record.volumeName = row.text(6);
    record.caseSensitive = row.boolean(7);
    record.bookmark = row.blob(8);
    record.addedAt = row.instant(9);
    record.removedAt = row.optionalInstant(10);
    record.baselineAt = row.optionalInstant(11);
    record.lastCheckAt = row.optionalInstant(12);
    record.trackedBytes = row.integer(13);
    record.status = locationStatusFromStoredWord(row.text(14)).value_or(LocationStatus::active);
    record.estimatedAt = row.optionalInstant(15);
    // A NULL column leaves subvolume at its default instead of reading it as text.
    if (!row.isNull(16))
        record.subvolume = row.text(16);
    record.lastCheckOrder = row.optionalInteger(17);
    return record;
}

// Used by both removal and discard, always inside their transaction, so these rows go with the
// location change or not at all.
void deleteInventoryAndUnreadableFolders(SQLiteConnection &connection, const LocationID &id)
{
    connection.run(QStringLiteral("DELETE FROM inventory WHERE location_id = ?"), {id.rawValue});
    connection.run(QStringLiteral("DELETE FROM unreadable_folders WHERE location_id = ?"),
                   {id.rawValue});
}

} // namespace

std::vector<LocationRecord> HistoryStore::loadLocations(SQLiteConnection &connection)
{
    // The columns follow selectLocations. Ordering by added_at lists the oldest location first.
    SQLiteStatement statement = connection.prepare(QString::fromUtf8(selectLocations));
    statement.bind({});
    std::vector<LocationRecord> records;
    while (statement.step())
        records.push_back(readLocationRow(statement));
    return records;
}

// baseline_at, last_check_at, removed_at, estimated_at and last_check_order are left out, so they
// start NULL; tracked_bytes starts at its default 0. An id already stored makes the insert fail on
// the primary key.
void HistoryStore::insertLocation(SQLiteConnection &connection, const LocationRecord &record)
{
    connection.run(QStringLiteral("INSERT INTO locations (id, name, path, scan_path, kind, "
                                  "volume_id, volume_name, case_sensitive, bookmark, added_at, "
                                  "status, subvolume) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {record.id.rawValue, record.name, record.path, record.scanPath,
                    storedWord(record.kind), record.volumeID, record.volumeName,
                    record.caseSensitive, record.bookmark, record.addedAt,
                    storedWord(record.status), record.subvolume});
}

void HistoryStore::setStatus(SQLiteConnection &connection, LocationStatus status,
                             const LocationID &id)
{
    connection.run(QStringLiteral("UPDATE locations SET status = ? WHERE id = ?"),
                   {storedWord(status), id.rawValue});
}

// Path, scan path and bookmark are written together, so the row never pairs a new path with an old
// bookmark.
void HistoryStore::updateAccess(SQLiteConnection &connection, const QString &path,
                                const QString &scanPath,
                                const std::optional<QByteArray> &bookmark, const LocationID &id)
{
    connection.run(
        QStringLiteral("UPDATE locations SET path = ?, scan_path = ?, bookmark = ? WHERE id = ?"),
        {path, scanPath, bookmark, id.rawValue});
}

// Only the first subvolume learned counts. Once subvolume is set, the IS NULL condition makes
// later calls change nothing, including the name. The one name is written as both name and
// volume_name.
void HistoryStore::learnSubvolume(SQLiteConnection &connection, const QString &subvolume,
                                  const QString &name, const LocationID &id)
{
    connection.run(QStringLiteral("UPDATE locations SET subvolume = ?, name = ?, volume_name = ? "
                                  "WHERE id = ? AND subvolume IS NULL"),
                   {subvolume, name, name, id.rawValue});
}

// The location row stays, marked removed and paused, so its history rows keep a location to point
// to. Only the inventory and unreadable folders are deleted.
void HistoryStore::removeLocation(SQLiteConnection &connection, const LocationID &id,
                                  const QDateTime &removedAt)
{
    inImmediateTransaction(connection, [&] {
        connection.run(QStringLiteral("UPDATE locations SET removed_at = ?, status = 'paused' "
                                      "WHERE id = ?"),
                       {removedAt, id.rawValue});
        deleteInventoryAndUnreadableFolders(connection, id);
    });
}

void HistoryStore::discardIfNeverChecked(SQLiteConnection &connection, const LocationID &id)
{
    inImmediateTransaction(connection, [&] {
        // The count is 1 only when the row exists and has no baseline. A missing id or a checked
        // location gives 0, and nothing is deleted. Checking and deleting share one immediate
        // transaction, so a baseline cannot be written between them.
        const auto unchecked = connection.scalarInt64(
            QStringLiteral("SELECT COUNT(*) FROM locations WHERE id = ? AND baseline_at IS NULL"),
            {id.rawValue});
        if (unchecked != 1)
            return;
        connection.run(QStringLiteral("DELETE FROM locations WHERE id = ?"), {id.rawValue});
        deleteInventoryAndUnreadableFolders(connection, id);
    });
}

std::vector<UnreadableFolder> HistoryStore::unreadableFolders(SQLiteConnection &connection,
                                                              const LocationID &id)
{
    constexpr auto permission = static_cast<int>(UnseenReason::permission);
    SQLiteStatement statement = connection.prepare(
        QStringLiteral("SELECT rel_path, reason FROM unreadable_folders "
                       "WHERE location_id = ? AND reason IN (?, ?) ORDER BY rel_path"));
    // Only the unreadable and permission reasons are selected; rows with any other reason are left
    // out.
    statement.bind({id.rawValue, static_cast<int>(UnseenReason::unreadable), permission});
    std::vector<UnreadableFolder> folders;
    while (statement.step())
        folders.push_back({statement.textBytes(0), statement.integer(1) == permission});
    return folders;
}

QFuture<std::vector<LocationRecord>> HistoryStore::locations()
{
    // Reads go to the reader connection; additions and removals below go to the writer.
    return m_reader->perform([](SQLiteConnection &connection) {
        return loadLocations(connection);
    });
}

QFuture<void> HistoryStore::addLocation(LocationRecord record)
{
    return m_writer->perform([record = std::move(record)](SQLiteConnection &connection) {
        insertLocation(connection, record);
    });
}

QFuture<void> HistoryStore::removeLocation(LocationID id, QDateTime removedAt)
{
    return m_writer->perform(
        [id = std::move(id), removedAt = std::move(removedAt)](SQLiteConnection &connection) {
            removeLocation(connection, id, removedAt);
        });
}

} // namespace tallyro::history
