#pragma once

#include "history/ChangeTotals.h"
#include "history/LocationID.h"

#include <QDateTime>

#include <cstdint>

namespace tallyro::history {

// The result of one committed check.
struct CheckCommit {
    LocationID locationID;
    // This check set the starting point and recorded no changes.
    bool isBaseline = false;
    // What this check recorded (zero for a starting point).
    ChangeTotals totals;
    // The location's inventory total after the check.
    std::int64_t trackedBytes = 0;
    // Unreadable folders the walk reported.
    std::int64_t unreadableCount = 0;
    // Also the instant of its observations.
    QDateTime finishedAt;

    bool operator==(const CheckCommit &) const = default;
};

} // namespace tallyro::history
