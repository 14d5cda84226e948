/*
 * Deletes history older than a cutoff, records and lists exported statements, checkpoints the
 * write-ahead log and reads each location's latest cloud-only byte count. prune runs every delete
 * in one immediate transaction. recordExport hands insertExport to the writer connection with its
 * arguments moved into the task.
 */
#include "history/HistoryStore.h"

#include "history/ImmediateTransaction.h"
#include "history/SQLiteStatement.h"

namespace tallyro::history {

namespace {

// Each deletes the rows dated before the cutoff key (parameter 1). A location's newest
// tracked size before the cutoff stays: it carries the size into the window's first days.
const char *const deletesBeforeCutoff[] = {
    "DELETE FROM observations WHERE local_day < ?",
    "DELETE FROM daily_totals WHERE local_day < ?",
    "DELETE FROM scan_runs WHERE local_day < ?",
    "DELETE FROM capacity_samples WHERE local_day < ?",
    "DELETE FROM estimates WHERE local_day < ?",
    "DELETE FROM tracked_totals WHERE local_day < ?1 AND local_day < (\n"
    "    SELECT MAX(t.local_day) FROM tracked_totals t\n"
    "    WHERE t.location_id = tracked_totals.location_id AND t.local_day < ?1)",
};

} // namespace

void HistoryStore::prune(SQLiteConnection &connection, const LocalDay &cutoff)
{
    const QString cutoffKey = cutoff.description();
    // All tables are cut in one transaction, so an interrupted prune leaves none of them cut at a
    // different day.
    inImmediateTransaction(connection, [&] {
        // For tracked_totals, take rows on the 1st, 5th and 12th with a cutoff of the 10th. The
        // 1st goes, the 5th stays as the newest row before the cutoff, and the 12th is not before
        // the cutoff.
        for (const char *sql : deletesBeforeCutoff)
            connection.run(QString::fromUtf8(sql), {cutoffKey});
    });
}

void HistoryStore::insertExport(SQLiteConnection &connection, const QString &path,
                                const QDateTime &exportedAt,
                                const std::optional<platform::DrivePlace> &onDrive)
{
    inImmediateTransaction(connection, [&] {
        // A statement known on its drive takes the place of one saved at its path without a
        // place, which would otherwise go on leaving that path out on every other drive.
        if (onDrive) {
            connection.run(QStringLiteral("DELETE FROM exported_files "
                                          "WHERE path = ? AND volume_id IS NULL"),
                           {path});
        }
        // The unique index on path, volume and drive path, with NULLs read as empty, makes a
        // second export to the same place replace its row. Its time is updated rather than the
        // place being listed twice.
        connection.run(
            QStringLiteral("INSERT OR REPLACE INTO exported_files "
                           "(path, exported_at, volume_id, drive_path) VALUES (?, ?, ?, ?)"),
            {path, exportedAt, onDrive ? SQLiteBindable(onDrive->volume) : std::nullopt,
             onDrive ? SQLiteBindable(onDrive->path) : std::nullopt});
    });
}

QFuture<void> HistoryStore::recordExport(QString path, QDateTime exportedAt,
                                         std::optional<platform::DrivePlace> onDrive)
{
    return m_writer->perform([path = std::move(path), exportedAt = std::move(exportedAt),
                              onDrive = std::move(onDrive)](SQLiteConnection &connection) {
        insertExport(connection, path, exportedAt, onDrive);
    });
}

std::vector<ExportedFile> HistoryStore::exportedFiles(SQLiteConnection &connection)
{
    // Newest exports first, at most exportedFilesLimit of them.
    SQLiteStatement statement = connection.prepare(
        QStringLiteral("SELECT path, volume_id, drive_path FROM exported_files "
                       "ORDER BY exported_at DESC LIMIT ?"));
    statement.bind({exportedFilesLimit});
    std::vector<ExportedFile> files;
    while (statement.step()) {
        ExportedFile &file = files.emplace_back(ExportedFile{statement.text(0)});
        // A drive place is set only when volume_id is stored; older rows are known by their path
        // alone.
        if (!statement.isNull(1))
            file.onDrive = platform::DrivePlace{statement.text(1), statement.text(2)};
    }
    return files;
}

void HistoryStore::checkpoint(SQLiteConnection &connection)
{
    // TRUNCATE copies the write-ahead log into the database and then empties the log file to zero
    // bytes.
    connection.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

std::map<LocationID, std::int64_t> HistoryStore::cloudOnlyBytes(SQLiteConnection &connection)
{
    // For each location, the run with the highest id among its baseline and check runs. Runs with
    // other outcomes are ignored, and a location with no such run is missing from the map.
    SQLiteStatement statement = connection.prepare(QStringLiteral(
        "SELECT r.location_id, r.cloud_only_bytes FROM scan_runs r\n"
        "JOIN (SELECT location_id, MAX(id) AS latest FROM scan_runs\n"
        "      WHERE outcome IN ('baseline', 'check') GROUP BY location_id) m "
        "ON m.latest = r.id"));
    statement.bind({});
    std::map<LocationID, std::int64_t> bytes;
    while (statement.step())
        bytes[LocationID{statement.text(0)}] = statement.integer(1);
    return bytes;
}

} // namespace tallyro::history
