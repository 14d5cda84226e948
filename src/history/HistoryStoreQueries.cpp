// The measured changes of a day, a period's contributors and the ordered rows of a
// statement export, all read from `observations` on the reader connection.
#include "history/HistoryStore.h"

#include "history/ImmediateTransaction.h"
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
// texts repeat from row to row and are decoded once per query, their changes sharing them,
// and names are packed into shared blocks: a day of many changes then costs little more
// than its names' bytes.
class ChangeRowReader {
public:
    FileChange read(const SQLiteStatement &row, LocalDay day)
    {
        FileChange change;
        change.id = row.integer(0);
        change.locationID = location(columnBytes(row, 1));
        change.folder = splitStoredFolder(columnBytes(row, 2), m_folders);
        change.name = m_names.add(columnBytes(row, 3));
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
    // A history has few locations: they are looked for in the order first seen.
    const LocationID &location(QByteArrayView bytes)
    {
        for (const auto &[stored, id] : m_locations) {
            if (stored == bytes)
                return id;
        }
        return m_locations.emplace_back(bytes.toByteArray(), LocationID{QString::fromUtf8(bytes)})
            .second;
    }

    StoredFolderCache m_folders;
    FileNamePool m_names;
    std::vector<std::pair<QByteArray, LocationID>> m_locations;
};

} // namespace

std::vector<FileChange> HistoryStore::loadChanges(SQLiteConnection &connection, LocalDay day,
                                                  const std::optional<LocationID> &location)
{
    // The day's index gives its count and the span of its row ids; the rows are then read
    // in id order. Checks write a day's rows one after another, so that span holds little
    // else, and reading it in order is several times faster than looking up each row the
    // index names. The count sizes the list, which would otherwise be moved as it grows. One
    // read transaction, so a check committing in between can't add rows outside the span.
    return inTransaction(connection, QStringLiteral("BEGIN"), [&] {
        QString dayFilter = QStringLiteral(" WHERE local_day = ?");
        SQLiteParameters dayParameters{day.description()};
        appendLocationFilter(dayFilter, dayParameters, location);
        SQLiteStatement span = connection.prepare(
            QStringLiteral("SELECT COUNT(*), MIN(id), MAX(id) FROM observations") + dayFilter);
        span.bind(dayParameters);
        std::vector<FileChange> changes;
        if (!span.step() || span.integer(0) == 0)
            return changes;
        changes.reserve(static_cast<std::size_t>(span.integer(0)));
        // The unary plus keeps the day's index out of the plan: the ids lead.
        QString sql = changeColumns
            + QStringLiteral("\nFROM observations WHERE id BETWEEN ? AND ? AND +local_day = ?");
        SQLiteParameters parameters{span.integer(1), span.integer(2), day.description()};
        appendLocationFilter(sql, parameters, location);
        SQLiteStatement statement = connection.prepare(sql + QStringLiteral(" ORDER BY id"));
        statement.bind(parameters);
        ChangeRowReader reader;
        while (statement.step())
            changes.push_back(reader.read(statement, day));
        return changes;
    });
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
