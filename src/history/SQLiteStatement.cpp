/*
 * Wraps one prepared sqlite3_stmt that owns its handle and a shared pointer to its connection.
 * bind() resets it and fills parameters from SQLiteValue variants. step() and run() advance it,
 * turning any result but a row or done into SQLiteError, and the column readers convert the
 * current row.
 */
#include "history/SQLiteStatement.h"

#include "history/SQLiteConnection.h"
#include "history/SQLiteError.h"

#include <sqlite3.h>

#include <cmath>
#include <type_traits>
#include <utility>

namespace tallyro::history {

namespace {

// Picks the sqlite3_bind call for the alternative the variant holds and returns its result code;
// SQLITE_TRANSIENT makes SQLite copy text and blob bytes, so the buffers need not outlive the
// call.
int bindValue(sqlite3_stmt *statement, int position, const SQLiteValue &value)
{
    return std::visit(
        [statement, position](const auto &content) {
            using Content = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<Content, std::monostate>) {
                return sqlite3_bind_null(statement, position);
            } else if constexpr (std::is_same_v<Content, std::int64_t>) {
                return sqlite3_bind_int64(statement, position, content);
            } else if constexpr (std::is_same_v<Content, double>) {
                return sqlite3_bind_double(statement, position, content);
            } else if constexpr (std::is_same_v<Content, SQLiteText>) {
                // Length -1: the text ends at its first zero byte, as SQLite reads C text.
                return sqlite3_bind_text(statement, position, content.utf8.constData(), -1,
                                         SQLITE_TRANSIENT);
            } else {
                // constData() of an empty QByteArray is a valid pointer, so an empty buffer
                // binds a zero-length blob rather than NULL.
                return sqlite3_bind_blob64(statement, position, content.constData(),
                                           static_cast<sqlite3_uint64>(content.size()),
                                           SQLITE_TRANSIENT);
            }
        },
        value);
}

} // namespace

SQLiteStatement::SQLiteStatement(sqlite3_stmt *statement,
                                 std::shared_ptr<SQLiteConnection> connection)
    : m_statement(statement), m_connection(std::move(connection))
{
}

SQLiteStatement::~SQLiteStatement()
{
    release();
}

// Leaves the source with a null handle and no connection, so its destructor's finalize does
// nothing.
SQLiteStatement::SQLiteStatement(SQLiteStatement &&other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)),
      m_connection(std::move(other.m_connection))
{
}

SQLiteStatement &SQLiteStatement::operator=(SQLiteStatement &&other) noexcept
{
    // Without this check, moving a statement into itself would finalize the handle it then takes
    // back.
    if (this != &other) {
        release();
        m_statement = std::exchange(other.m_statement, nullptr);
        m_connection = std::move(other.m_connection);
    }
    return *this;
}

void SQLiteStatement::release() noexcept
{
    // Finalize first: the connection may close as soon as its last holder lets go.
    sqlite3_finalize(m_statement);
    // Cleared so a later release, from the destructor or another move, finalizes nothing twice.
    m_statement = nullptr;
    m_connection.reset();
}

void SQLiteStatement::bind(const SQLiteParameters &parameters)
{
    // Resetting first lets a statement that was already stepped be bound again; clearing makes any
    // parameter not given here NULL rather than its old value.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    int position = 1;
    for (const SQLiteBindable &parameter : parameters) {
        const int result = bindValue(m_statement, position, parameter.sqliteValue());
        // On a failed bind the throw leaves the earlier parameters bound.
        if (result != SQLITE_OK)
            throw SQLiteError(result, m_connection->errorMessage());
        ++position;
    }
}

bool SQLiteStatement::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // Any other code, such as SQLITE_BUSY or a constraint failure, throws with the connection's
    // current message.
    throw SQLiteError(result, m_connection->errorMessage());
}

void SQLiteStatement::run()
{
    while (step()) {
    }
}

bool SQLiteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QString SQLiteStatement::text(int column) const
{
    return QString::fromUtf8(textBytes(column));
}

QByteArray SQLiteStatement::textBytes(int column) const
{
    // The length is asked after the text, so it counts the bytes of the UTF-8 form that
    // sqlite3_column_text produced.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    if (bytes == nullptr)
        return {};
    return QByteArray(bytes, sqlite3_column_bytes(m_statement, column));
}

std::int64_t SQLiteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::optional<std::int64_t> SQLiteStatement::optionalInteger(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return integer(column);
}

double SQLiteStatement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

bool SQLiteStatement::boolean(int column) const
{
    // Any nonzero value is true: 2 or -1 read as true.
    return integer(column) != 0;
}

QDateTime SQLiteStatement::instant(int column) const
{
    // Seconds become milliseconds rounded to the nearest: 1.25 reads as 1250 ms after the epoch.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(real(column) * 1000.0)),
                                          Qt::UTC);
}

std::optional<QDateTime> SQLiteStatement::optionalInstant(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return instant(column);
}

std::optional<QByteArray> SQLiteStatement::blob(int column) const
{
    // SQLite gives a null pointer for a zero-length blob as well as for NULL, so both end up
    // absent.
    const void *bytes = sqlite3_column_blob(m_statement, column);
    if (bytes == nullptr)
        return std::nullopt;
    return QByteArray(static_cast<const char *>(bytes), sqlite3_column_bytes(m_statement, column));
}

} // namespace tallyro::history
