/*
 * Maps day counts back to trend ranges and gives a range's inclusive days.
 */
#include "app/TrendRange.h"

namespace tallyro::app {

std::optional<TrendRange> trendRangeFromDays(int days)
{
    for (TrendRange range : allTrendRanges) {
        if (lengthInDays(range) == days)
            return range;
    }
    return std::nullopt;
}

history::DayRange daysEndingOn(TrendRange range, history::LocalDay last, const QTimeZone &zone)
{
    // For a week, 1 - 7 steps back six days, so the span holds seven.
    return {last.addingDays(1 - lengthInDays(range), zone), last};
}

} // namespace tallyro::app
