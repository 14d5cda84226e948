#include "history/SQLiteSameContent.h"

#include "history/SQLiteConnection.h"
#include "history/SQLiteStatement.h"

#include <sqlite3.h>

#include <cstring>

namespace tallyro::history {

namespace {

// Values compare as stored: same type and same bytes.
bool sameValue(sqlite3_stmt *one, sqlite3_stmt *other, int column)
{
    const int type = sqlite3_column_type(one, column);
    if (type != sqlite3_column_type(other, column))
        return false;
    switch (type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(one, column) == sqlite3_column_int64(other, column);
    case SQLITE_FLOAT: {
        const double first = sqlite3_column_double(one, column);
        const double second = sqlite3_column_double(other, column);
        return std::memcmp(&first, &second, sizeof first) == 0;
    }
    default: {
        const void *first = sqlite3_column_blob(one, column);
        const void *second = sqlite3_column_blob(other, column);
        const int size = sqlite3_column_bytes(one, column);
        return size == sqlite3_column_bytes(other, column)
            && (size == 0 || std::memcmp(first, second, size) == 0);
    }
    }
}

bool sameRows(SQLiteStatement one, SQLiteStatement other)
{
    const int columns = sqlite3_column_count(one.handle());
    if (columns != sqlite3_column_count(other.handle()))
        return false;
    for (;;) {
        const bool hasRow = one.step();
        if (hasRow != other.step())
            return false;
        if (!hasRow)
            return true;
        for (int column = 0; column < columns; ++column) {
            if (!sameValue(one.handle(), other.handle(), column))
                return false;
        }
    }
}

bool sameRows(SQLiteConnection &one, SQLiteConnection &other, const QString &query)
{
    return sameRows(one.prepare(query), other.prepare(query));
}

} // namespace

bool haveSameContent(SQLiteConnection &one, SQLiteConnection &other)
{
    // Where each table or index lies in the file is no part of its content.
    if (!sameRows(one, other,
                  QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                 "ORDER BY type, name")))
        return false;
    SQLiteStatement tables = one.prepare(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"));
    while (tables.step()) {
        QString name = tables.text(0);
        name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        // Read in the order of the table's own tree, by rowid or primary key, so that both
        // sides give their rows in one order whatever plan each would choose.
        if (!sameRows(one, other, QStringLiteral("SELECT * FROM \"%1\" NOT INDEXED").arg(name)))
            return false;
    }
    return true;
}

} // namespace tallyro::history
