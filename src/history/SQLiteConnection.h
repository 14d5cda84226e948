#pragma once

#include "history/SQLiteBindable.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

struct sqlite3;

namespace tallyro::history {

class SQLiteStatement;

// One SQLite connection, opened without SQLite's own mutex: it must be used by one
// thread at a time (its DatabaseQueue sees to that). Statements prepared on it keep
// it alive, so it is always held by a shared pointer.
class SQLiteConnection : public std::enable_shared_from_this<SQLiteConnection> {
public:
    // Opens read-write-create, or read-only; throws SQLiteError.
    static std::shared_ptr<SQLiteConnection> open(const QString &path, bool readOnly);
    ~SQLiteConnection();
    SQLiteConnection(const SQLiteConnection &) = delete;
    SQLiteConnection &operator=(const SQLiteConnection &) = delete;

    sqlite3 *handle() const noexcept { return m_handle; }
    const QString &path() const noexcept { return m_path; }

    // Runs a script of one or more statements; rows are ignored.
    void exec(const QString &sql);
    // Prepares the first statement of the text.
    SQLiteStatement prepare(const QString &sql);
    // Prepares, binds and steps one statement to its end; rows are ignored.
    void run(const QString &sql, const SQLiteParameters &parameters = {});
    // Column 0 of the first row; absent without rows or when it is NULL.
    std::optional<std::int64_t> scalarInt64(const QString &sql,
                                            const SQLiteParameters &parameters = {});
    std::int64_t lastInsertRowID() const;
    QString errorMessage() const;
    // True between a BEGIN and its COMMIT or ROLLBACK.
    bool isInTransaction() const noexcept;

private:
    SQLiteConnection(sqlite3 *handle, QString path);

    sqlite3 *m_handle;
    QString m_path;
};

} // namespace tallyro::history
