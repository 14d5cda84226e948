#pragma once

#include "example/ExampleHistorySource.h"
#include "history/FileChange.h"
#include "history/LocalDay.h"
#include "history/LocationID.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

// Builds the sample history that example mode shows instead of the user's own: 90 days of
// checks and changes for a home folder and an external drive. Past days depend only on today's
// date and the zone; today's events and the check time also on the time of day.
namespace tallyro::example::ExampleHistory {

// Day offsets (days back from today) of the plan.
const std::set<int> &noCheckOffsets();
const std::set<int> &quietOffsets();
const std::set<int> &partialOffsets();

// Each example location's tracked size today.
const std::map<history::LocationID, std::int64_t> &currentSizes();

ExampleHistorySource make(const QDateTime &now, const QTimeZone &calendar,
                          bool includeEstimates);

// The last check shown: now with its minute floored to a multiple of five and no seconds.
QDateTime checkTime(const QDateTime &now, const QTimeZone &calendar);

// Each location's size at the end of each checked day, walking back from today's size.
std::map<history::LocationID, std::map<history::LocalDay, std::int64_t>>
trackedTotals(const std::vector<history::FileChange> &changes,
              const std::map<history::LocationID, std::set<history::LocalDay>> &checkedDays,
              history::LocalDay today, const QTimeZone &calendar);

} // namespace tallyro::example::ExampleHistory
