#pragma once

#include "history/SQLiteConnection.h"

#include <type_traits>

namespace tallyro::history {

// Runs body between "BEGIN IMMEDIATE" and "COMMIT", so that a multi-row write lands
// whole or not at all. On any error "ROLLBACK" runs, its own error is dropped, and the
// first error is rethrown. IMMEDIATE takes the write lock up front, so the write never
// fails half-way for want of it.
template<typename Body>
auto inImmediateTransaction(SQLiteConnection &connection, Body &&body)
    -> std::invoke_result_t<Body &>
{
    connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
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

} // namespace tallyro::history
