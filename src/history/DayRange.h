#pragma once

#include "history/LocalDay.h"

namespace tallyro::history {

// A closed range of days, both bounds included. An upper bound before the lower bound
// holds no day.
struct DayRange {
    LocalDay lowerBound;
    LocalDay upperBound;

    bool operator==(const DayRange &) const = default;

    bool contains(LocalDay day) const { return lowerBound <= day && day <= upperBound; }
};

} // namespace tallyro::history
