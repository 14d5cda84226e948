/*
 * Owns one SQLite database handle. open() creates the connection and hands it out in a shared_ptr.
 * prepare() passes shared_from_this() to each statement, and the handle is closed in the
 * destructor. run() and scalarInt64() prepare, bind and step a statement in one call. Errors throw
 * SQLiteError with SQLite's result code and message. With SQLITE_OPEN_NOMUTEX, SQLite does not
 * serialize calls on the handle.
 */
#include "history/SQLiteConnection.h"

#include "history/SQLiteError.h"
#include "history/SQLiteStatement.h"

#include <QCoreApplication>

#include <sqlite3.h>

namespace tallyro::history {

namespace {

// Blocked on another connection's lock, a call retries for up to ten seconds before failing with
// SQLITE_BUSY.
constexpr int busyTimeoutMilliseconds = 10'000;

} // namespace

std::shared_ptr<SQLiteConnection> SQLiteConnection::open(const QString &path, bool readOnly)
{
    const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX
                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    sqlite3 *handle = nullptr;
    // SQLite may hand back a handle even when opening fails. Its message is read first, and then
    // it is closed; sqlite3_close_v2 does nothing for a null handle.
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    if (result != SQLITE_OK || handle == nullptr) {
        const QString message = handle != nullptr
                                    ? QString::fromUtf8(sqlite3_errmsg(handle))
                                    : QCoreApplication::translate(
                                          "SQLiteConnection", "Couldn't open the database");
        sqlite3_close_v2(handle);
        throw SQLiteError(result, message);
    }
    sqlite3_busy_timeout(handle, busyTimeoutMilliseconds);
    // Must be owned by a shared_ptr, since prepare() calls shared_from_this().
    return std::shared_ptr<SQLiteConnection>(new SQLiteConnection(handle, path));
}

SQLiteConnection::SQLiteConnection(sqlite3 *handle, QString path)
    : m_handle(handle), m_path(std::move(path))
{
}

SQLiteConnection::~SQLiteConnection()
{
    sqlite3_close_v2(m_handle);
}

void SQLiteConnection::exec(const QString &sql)
{
    char *error = nullptr;
    // Runs every statement in the text in turn. On failure, SQLite allocates the message, and it
    // must be freed with sqlite3_free after it is copied.
    const int result = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (result == SQLITE_OK)
        return;
    const QString message = error != nullptr
                                ? QString::fromUtf8(error)
                                : QCoreApplication::translate("SQLiteConnection", "Unknown error");
    sqlite3_free(error);
    throw SQLiteError(result, message);
}

SQLiteStatement SQLiteConnection::prepare(const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    // A length of -1 reads up to the terminator. Only the first statement is compiled, and
    // anything after it is ignored.
    const int result = sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &statement,
                                          nullptr);
    if (result != SQLITE_OK || statement == nullptr) {
        // Finalizing a null statement does nothing. The message is still read from the connection,
        // where the failed prepare left it.
        sqlite3_finalize(statement);
        throw SQLiteError(result, errorMessage());
    }
    return SQLiteStatement(statement, shared_from_this());
}

void SQLiteConnection::run(const QString &sql, const SQLiteParameters &parameters)
{
    SQLiteStatement statement = prepare(sql);
    statement.bind(parameters);
    statement.run();
}

// Every row is stepped, so the statement runs to its end. Only column 0 of the first row is kept,
// and a query with no rows gives absent.
std::optional<std::int64_t> SQLiteConnection::scalarInt64(const QString &sql,
                                                          const SQLiteParameters &parameters)
{
    SQLiteStatement statement = prepare(sql);
    statement.bind(parameters);
    std::optional<std::int64_t> first;
    bool isFirstRow = true;
    while (statement.step()) {
        if (isFirstRow)
            first = statement.optionalInteger(0);
        isFirstRow = false;
    }
    return first;
}

std::int64_t SQLiteConnection::lastInsertRowID() const
{
    // The rowid of the latest successful INSERT on this connection, or 0 when there was none.
    return sqlite3_last_insert_rowid(m_handle);
}

QString SQLiteConnection::errorMessage() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_handle));
}

bool SQLiteConnection::isInTransaction() const noexcept
{
    // SQLite leaves autocommit mode from BEGIN until COMMIT or ROLLBACK, so 0 means a transaction
    // is open.
    return sqlite3_get_autocommit(m_handle) == 0;
}

} // namespace tallyro::history
