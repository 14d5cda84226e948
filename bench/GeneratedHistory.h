#pragma once

#include "history/HistoryStore.h"
#include "history/LocalDay.h"

#include <cstdint>

namespace tallyro::history {

// Fills an empty history with SQL in one transaction, row for row what checks write: four
// locations checked daily for 90 days (two whole drives), `files` files in their
// inventories, 2,000 changes on each earlier day and `todayChanges` today, with daily and
// tracked totals, capacity samples and estimates. `todayStart` is the start of `today` in
// seconds since the epoch.
void generateHistory(HistoryStore &store, std::int64_t files, std::int64_t todayChanges,
                     LocalDay today, double todayStart);

} // namespace tallyro::history
