#pragma once

#include "history/SQLiteConnection.h"

#include <type_traits>
#include <utility>

namespace tallyro::history {

// Runs body between the begin statement and "COMMIT". On any error "ROLLBACK" runs, its
// own error is dropped, and the first error is rethrown.
template<typename Body>
auto inTransaction(SQLiteConnection &connection, const QString &begin, Body &&body)
    -> std::invoke_result_t<Body &>
{
    connection.exec(begin);
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body &>>) {
            body();
            connection.exec(QStringLiteral("COMMIT"));
        } else {
            auto result = body();
            connection.exec(QStringLiteral("COMMIT"));
            return result;
        }
    } catch (...) {
        try {
            connection.exec(QStringLiteral("ROLLBACK"));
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
