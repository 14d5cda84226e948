// The measured changes of a day, a period's contributors and the ordered rows of a
// statement export, all read from `observations` on the reader connection.
#include "history/HistoryStore.h"

#include "history/LocationFilter.h"
#include "history/SQLiteStatement.h"
#include "history/StoredFolder.h"

namespace tallyro::history {

namespace {

const QString changeColumns = QStringLiteral(
    "SELECT id, location_id, folder, name, action, delta, observed_at, source");

SQLiteParameters dayRangeParameters(const DayRange &days)
{
    return {days.lowerBound.description(), days.upperBound.description()};
}

// One observation row in the column order of changeColumns; unknown words read as
// "added" and "measured", so an odd row never fails a whole page.
FileChange readChangeRow(const SQLiteStatement &row, LocalDay day, StoredFolderCache &folders)
{
    FileChange change;
    change.id = row.integer(0);
    change.locationID = LocationID{row.text(1)};
    change.folder = splitStoredFolder(row.textBytes(2), folders);
    change.name = row.text(3);
    change.action = changeActionFromStoredWord(row.text(4)).value_or(ChangeAction::added);
    change.byteDelta = row.integer(5);
    change.observedAt = row.instant(6);
    change.day = day;
    change.source = row.text(7) == storedWord(ChangeSource::estimated)
        ? ChangeSource::estimated
        : ChangeSource::measured;
    change.fileCount = 1;
    return change;
}

} // namespace

std::vector<FileChange> HistoryStore::loadChanges(SQLiteConnection &connection, LocalDay day,
                                                  const std::optional<LocationID> &location)
{
    QString sql = changeColumns + QStringLiteral("\nFROM observations WHERE local_day = ?");
    SQLiteParameters parameters{day.description()};
    appendLocationFilter(sql, parameters, location);
    SQLiteStatement statement = connection.prepare(sql);
    statement.bind(parameters);
    StoredFolderCache folders;
    std::vector<FileChange> changes;
    while (statement.step())
        changes.push_back(readChangeRow(statement, day, folders));
    return changes;
}

std::vector<FolderSummary>
HistoryStore::loadPeriodContributors(SQLiteConnection &connection, const DayRange &days,
                                     const std::optional<LocationID> &location, int limit)
{
    QString sql = QStringLiteral("SELECT location_id, contributor,\n"
                                 "       SUM(CASE WHEN delta > 0 THEN delta ELSE 0 END),\n"
                                 "       SUM(CASE WHEN delta < 0 THEN -delta ELSE 0 END),\n"
                                 "       COUNT(*)\n"
                                 "FROM observations WHERE local_day BETWEEN ? AND ?");
    SQLiteParameters parameters = dayRangeParameters(days);
    appendLocationFilter(sql, parameters, location);
    sql += QStringLiteral(" GROUP BY location_id, contributor");
    SQLiteStatement statement = connection.prepare(sql);
    statement.bind(parameters);
    return rankContributorRows(statement, limit);
}

void HistoryStore::observations(SQLiteConnection &connection, const DayRange &days,
                                const std::optional<LocationID> &location,
                                const ChangeVisitor &visitor)
{
    QString sql = changeColumns
        + QStringLiteral(", local_day\nFROM observations WHERE local_day BETWEEN ? AND ?");
    SQLiteParameters parameters = dayRangeParameters(days);
    appendLocationFilter(sql, parameters, location);
    sql += QStringLiteral(" ORDER BY local_day, observed_at, id");
    SQLiteStatement statement = connection.prepare(sql);
    statement.bind(parameters);
    StoredFolderCache folders;
    while (statement.step()) {
        const LocalDay day =
            LocalDay::fromStoredText(statement.text(8)).value_or(days.upperBound);
        visitor(readChangeRow(statement, day, folders));
    }
}

} // namespace tallyro::history
