#pragma once

#include "history/SQLiteConnection.h"

#include <type_traits>
#include <utility>

namespace tallyro::history {

// Runs body between the begin statement and "COMMIT". On any error "ROLLBACK" runs, its
// own error is dropped, and the first error is rethrown. Inside a transaction already open
// the body runs in a savepoint instead, so one write can be made of several that each keep
// their own transaction when run alone: an error undoes the savepoint and reaches the outer
// transaction, which decides.
template<typename Body>
auto inTransaction(SQLiteConnection &connection, const QString &begin, Body &&body)
    -> std::invoke_result_t<Body &>
{
    const bool nested = connection.isInTransaction();
    const QString savepoint = QStringLiteral("nested_write");
    connection.exec(nested ? QStringLiteral("SAVEPOINT ") + savepoint : begin);
    const QString end = nested ? QStringLiteral("RELEASE ") + savepoint
                               : QStringLiteral("COMMIT");
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body &>>) {
            body();
            connection.exec(end);
        } else {
            auto result = body();
            connection.exec(end);
            return result;
        }
    } catch (...) {
        try {
            connection.exec(nested ? QStringLiteral("ROLLBACK TO ") + savepoint + "; "
                                         + QStringLiteral("RELEASE ") + savepoint
                                   : QStringLiteral("ROLLBACK"));
        } catch (...) {
            // The first error is the one worth reporting.
        }
        throw;
    }
}

// Every multi-row write runs here, so that it lands whole or not at all. IMMEDIATE takes
// the write lock up front, so the write never fails half-way for want of it.
template<typename Body>
auto inImmediateTransaction(SQLiteConnection &connection, Body &&body)
    -> std::invoke_result_t<Body &>
{
    return inTransaction(connection, QStringLiteral("BEGIN IMMEDIATE"),
                         std::forward<Body>(body));
}

} // namespace tallyro::history
