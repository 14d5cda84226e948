// The measured changes of a day, a period's contributors and the ordered rows of a
// statement export, all read from `observations` on the reader connection.
#include "history/HistoryStore.h"

#include "history/LocationFilter.h"
#include "history/SQLiteStatement.h"
#include "history/StoredFolder.h"

#include <sqlite3.h>

namespace tallyro::history {

namespace {

const QString changeColumns = QStringLiteral(
    "SELECT id, location_id, folder, name, action, delta, observed_at, source");

SQLiteParameters dayRangeParameters(const DayRange &days)
{
    return {days.lowerBound.description(), days.upperBound.description()};
}

// The bytes of a text column, valid until the statement steps again.
QByteArrayView columnBytes(const SQLiteStatement &row, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(row.handle(), column));
    return QByteArrayView(text, sqlite3_column_bytes(row.handle(), column));
}

// A stored word read straight from the row's bytes; an unknown word gives the fallback, so
// an odd row never fails a whole page.
template<typename Enum, std::size_t Count>
Enum wordIn(const StoredWordTable<Enum, Count> &table, QByteArrayView word, Enum fallback)
{
    for (const auto &[value, text] : table) {
        if (QStringView(text) == QLatin1StringView(word))
            return value;
    }
    return fallback;
}

// Decodes observation rows in the column order of changeColumns. Location and folder
// texts repeat from row to row and are decoded once per query: a day of many changes
// then costs little more than its names.
class ChangeRowReader {
public:
    FileChange read(const SQLiteStatement &row, LocalDay day)
    {
        const QByteArrayView location = columnBytes(row, 1);
        if (location != m_locationBytes) {
            m_locationBytes = location.toByteArray();
            m_location = LocationID{QString::fromUtf8(location)};
        }
        FileChange change;
        change.id = row.integer(0);
        change.locationID = m_location;
        change.folder = splitStoredFolder(columnBytes(row, 2), m_folders);
        change.name = QString::fromUtf8(columnBytes(row, 3));
        change.action = wordIn(changeActionWords, columnBytes(row, 4), ChangeAction::added);
        change.byteDelta = row.integer(5);
        change.observedAt = row.instant(6);
        change.day = day;
        change.source =
            wordIn(changeSourceWords, columnBytes(row, 7), ChangeSource::measured);
        change.fileCount = 1;
        return change;
    }

private:
    StoredFolderCache m_folders;
    QByteArray m_locationBytes;
    LocationID m_location;
};

} // namespace

std::vector<FileChange> HistoryStore::loadChanges(SQLiteConnection &connection, LocalDay day,
                                                  const std::optional<LocationID> &location)
{
    QString filter = QStringLiteral("\nFROM observations WHERE local_day = ?");
    SQLiteParameters parameters{day.description()};
    appendLocationFilter(filter, parameters, location);
    // Counted on the day's index first: a list of 100,000 changes grown row by row would
    // be moved to new memory over and over.
    const std::int64_t count =
        connection.scalarInt64(QStringLiteral("SELECT COUNT(*)") + filter, parameters)
            .value_or(0);
    SQLiteStatement statement = connection.prepare(changeColumns + filter);
    statement.bind(parameters);
    ChangeRowReader reader;
    std::vector<FileChange> changes;
    changes.reserve(static_cast<std::size_t>(count));
    while (statement.step())
        changes.push_back(reader.read(statement, day));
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
    ChangeRowReader reader;
    while (statement.step()) {
        const LocalDay day =
            LocalDay::fromStoredText(statement.text(8)).value_or(days.upperBound);
        visitor(reader.read(statement, day));
    }
}

} // namespace tallyro::history
