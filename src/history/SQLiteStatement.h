#pragma once

#include "history/SQLiteBindable.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

struct sqlite3_stmt;

namespace tallyro::history {

class SQLiteConnection;

// A prepared statement. It holds its connection, so the connection never closes
// under it; it is finalized when it goes. Rebinding resets it, so one statement
// serves any number of rows.
class SQLiteStatement {
public:
    SQLiteStatement(sqlite3_stmt *statement, std::shared_ptr<SQLiteConnection> connection);
    ~SQLiteStatement();
    SQLiteStatement(SQLiteStatement &&other) noexcept;
    SQLiteStatement &operator=(SQLiteStatement &&other) noexcept;
    SQLiteStatement(const SQLiteStatement &) = delete;
    SQLiteStatement &operator=(const SQLiteStatement &) = delete;

    sqlite3_stmt *handle() const noexcept { return m_statement; }
    SQLiteConnection &connection() const noexcept { return *m_connection; }

    // Resets, clears the bindings, then binds parameter 1, 2, ... in order.
    void bind(const SQLiteParameters &parameters);
    // True while there is a row to read; false when done; throws on an error.
    bool step();
    // Steps to the end, ignoring rows.
    void run();

    bool isNull(int column) const;
    // Invalid UTF-8 is replaced; NULL reads as the empty text.
    QString text(int column) const;
    // The stored bytes of a text column, unchanged.
    QByteArray textBytes(int column) const;
    std::int64_t integer(int column) const;
    std::optional<std::int64_t> optionalInteger(int column) const;
    double real(int column) const;
    bool boolean(int column) const;
    // Seconds since 1970 as a UTC instant; NULL reads as 1970.
    QDateTime instant(int column) const;
    std::optional<QDateTime> optionalInstant(int column) const;
    // A NULL or zero-length blob reads as absent.
    std::optional<QByteArray> blob(int column) const;

private:
    void release() noexcept;

    sqlite3_stmt *m_statement;
    std::shared_ptr<SQLiteConnection> m_connection;
};

} // namespace tallyro::history
