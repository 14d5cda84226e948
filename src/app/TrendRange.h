#pragma once

#include "history/DayRange.h"
#include "history/LocalDay.h"
#include "platform/SystemTimeZone.h"

#include <QTimeZone>

#include <array>
#include <optional>

namespace tallyro::app {

// The trends period; the value is its length in days.
enum class TrendRange { week = 7, month = 30, quarter = 90 };

inline constexpr std::array allTrendRanges{TrendRange::week, TrendRange::month,
                                           TrendRange::quarter};

inline int lengthInDays(TrendRange range)
{
    return static_cast<int>(range);
}

std::optional<TrendRange> trendRangeFromDays(int days);

// The period of the range that ends on `last`, both ends included.
history::DayRange daysEndingOn(TrendRange range, history::LocalDay last,
                               const QTimeZone &zone = platform::SystemTimeZone::current());

} // namespace tallyro::app
