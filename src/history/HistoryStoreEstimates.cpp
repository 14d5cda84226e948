// History before a location's starting point, estimated from file creation dates: made
// on the writer connection, read back on the reader.
#include "history/HistoryStore.h"

#include "history/CancellationError.h"
#include "history/EstimateCollector.h"
#include "history/EstimateModel.h"
#include "history/FileTreeWalk.h"
#include "history/ImmediateTransaction.h"
#include "history/LocationFilter.h"
#include "history/SQLiteStatement.h"
#include "history/StoredFolder.h"

namespace tallyro::history {

namespace {

// Marks when the location's estimates were made. It is called after rows are written and also when
// there is nothing to estimate, so a set estimated_at means the estimate has run either way.
void stampEstimated(SQLiteConnection &connection, const LocationID &id, const QDateTime &madeAt)
{
    connection.run(QStringLiteral("UPDATE locations SET estimated_at = ? WHERE id = ?"),
                   {madeAt, id.rawValue});
}

// Replaces the location's rows; runs inside the caller's transaction.
EstimateTotals writeEstimates(SQLiteConnection &connection, const LocationID &id,
                              const std::vector<EstimateRow> &rows, const QDateTime &madeAt)
{
    // Deleting first makes a rerun replace the rows rather than add to them. Without it, a second
    // estimate of one location would count its bytes twice in every sum over estimates.
    connection.run(QStringLiteral("DELETE FROM estimates WHERE location_id = ?"), {id.rawValue});
    // Prepared once and rebound for each row, so a large estimate does not build one statement per
    // row.
    SQLiteStatement insert = connection.prepare(
        QStringLiteral("INSERT INTO estimates (location_id, local_day, folder, name, bytes, "
                       "file_count, contributor, made_at)\n"
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    EstimateTotals totals;
    for (const EstimateRow &row : rows) {
        insert.bind({id.rawValue, row.day.description(), SQLiteText{row.folder},
                     SQLiteText{row.name}, row.bytes, row.fileCount, SQLiteText{row.contributor},
                     madeAt});
        insert.run();
        // The totals add up the rows as inserted. For example, rows of 100 bytes and 2 files and
        // of 50 bytes and 1 file give 150 bytes and 3 files.
        totals += EstimateTotals{row.bytes, row.fileCount};
    }
    // The stamp runs inside the caller's transaction, so the rows and the mark commit or roll back
    // together.
    stampEstimated(connection, id, madeAt);
    return totals;
}

} // namespace

EstimateTotals HistoryStore::recordEstimates(SQLiteConnection &connection,
                                             const LocationRecord &location, LocalDay today,
                                             std::int64_t days, const QTimeZone &zone,
                                             const Clock &clock, const ScanRules &rules,
                                             const CancellationFlag &cancellation)
{
    // Without a starting point there is nothing to place history before. The location is left
    // unstamped, so a later call can still estimate it once baselineAt is set.
    if (!location.baselineAt)
        return {};
    // The history covers `days` days ending today. For example, days 30 with today the 30th gives
    // the 1st: 29 days back.
    const LocalDay earliestDay = today.addingDays(-(days - 1), zone);
    const LocalDay startingDay = LocalDay::fromDate(*location.baselineAt, zone);
    const std::optional<DayRange> window = estimateWindow(startingDay, earliestDay, zone);
    if (!window) {
        // Nothing before the starting point lies inside the history: marked as done.
        stampEstimated(connection, location.id, clock());
        return {};
    }
    EstimateCollector collector(*window, zone);
    // The walk hands entries over in batches, each folded into the collector. The rows only exist
    // once the whole tree has been seen.
    walkForEstimates(
        location.scanPath, rules,
        [&collector](const std::vector<ScanEntry> &batch) { collector.addEstimateBatch(batch); },
        cancellation);
    // A cancelled walk may have seen only part of the tree. Throwing before the transaction keeps
    // the earlier rows and stamp rather than replacing them with partial ones.
    if (cancellation.isRaised())
        throw CancellationError();
    const std::vector<EstimateRow> rows = collector.takeRows();
    // One instant taken after the walk stamps every row and the location alike.
    const QDateTime madeAt = clock();
    // The file walk runs outside the transaction, so the immediate transaction's write lock is
    // held only for the delete, inserts and stamp.
    return inImmediateTransaction(connection, [&] {
        return writeEstimates(connection, location.id, rows, madeAt);
    });
}

// Rows and every stamp are cleared in one transaction, so no location stays marked as estimated
// while its rows are gone.
void HistoryStore::clearEstimates(SQLiteConnection &connection)
{
    inImmediateTransaction(connection, [&] {
        connection.run(QStringLiteral("DELETE FROM estimates"));
        connection.run(QStringLiteral("UPDATE locations SET estimated_at = NULL"));
    });
}

std::vector<FileChange>
HistoryStore::loadEstimatedChanges(SQLiteConnection &connection, const DayRange &days,
                                   const std::optional<LocationID> &location)
{
    // Days are compared by their stored text, and BETWEEN includes both ends of the range.
    SQLiteParameters parameters{days.lowerBound.description(), days.upperBound.description()};
    QString sql = QStringLiteral("SELECT id, location_id, folder, name, bytes, file_count, "
                                 "made_at, local_day\n"
                                 "FROM estimates WHERE local_day BETWEEN ? AND ?");
    appendLocationFilter(sql, parameters, location);
    // Within a day the largest estimates come first. The id breaks ties, so the order is the same
    // on every read.
    sql += QStringLiteral(" ORDER BY local_day, bytes DESC, id");
    SQLiteStatement statement = connection.prepare(sql);
    statement.bind(parameters);
    // The folder cache and name pool live for this query alone and are shared by its changes.
    StoredFolderCache folders;
    FileNamePool names;
    std::vector<FileChange> changes;
    while (statement.step()) {
        FileChange change;
        // Negated, so an estimate never shares an id with a measured change.
        change.id = -statement.integer(0);
        change.locationID = LocationID{statement.text(1)};
        change.folder = splitStoredFolder(statement.textBytes(2), folders);
        change.name = names.add(statement.textBytes(3));
        // An estimate only ever records files that were added, never freed ones.
        change.action = ChangeAction::added;
        change.byteDelta = statement.integer(4);
        change.fileCount = statement.integer(5);
        change.observedAt = statement.instant(6);
        // A stored day that does not parse takes the range's last day, so the row is kept rather
        // than dropped.
        change.day = LocalDay::fromStoredText(statement.text(7)).value_or(days.upperBound);
        change.source = ChangeSource::estimated;
        changes.push_back(std::move(change));
    }
    return changes;
}

std::vector<FolderSummary>
HistoryStore::loadEstimateFolders(SQLiteConnection &connection, LocalDay firstDay,
                                  const std::optional<LocationID> &location, int limit)
{
    // Estimates only ever add: freed is always 0, which the ranking shares with the
    // measured contributors.
    SQLiteParameters parameters{firstDay.description()};
    QString sql = QStringLiteral("SELECT location_id, contributor, SUM(bytes), 0, "
                                 "SUM(file_count)\n"
                                 "FROM estimates WHERE local_day >= ?");
    appendLocationFilter(sql, parameters, location);
    // Grouping by location as well means one contributor in two locations ranks as two rows.
    sql += QStringLiteral(" GROUP BY location_id, contributor");
    SQLiteStatement statement = connection.prepare(sql);
    statement.bind(parameters);
    return rankContributorRows(statement, limit);
}

} // namespace tallyro::history
