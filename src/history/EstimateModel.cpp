#include "history/EstimateModel.h"

#include "history/FolderGrouping.h"
#include "history/LocationID.h"

#include <algorithm>

namespace tallyro::history {

namespace {

// Estimates reach back at most this many days before a starting point.
constexpr std::int64_t estimateDays = 90;
// Small files of an estimate are grouped this many folders deep.
constexpr std::size_t estimateFolderDepth = 3;

} // namespace

std::optional<DayRange> estimateWindow(LocalDay startingDay, LocalDay earliestDay,
                                       const QTimeZone &zone)
{
    const LocalDay limit = startingDay.addingDays(-estimateDays, zone);
    const LocalDay lower = std::max(earliestDay, limit);
    const LocalDay upper = startingDay.addingDays(-1, zone);
    if (upper < lower)
        return std::nullopt;
    return DayRange{lower, upper};
}

std::vector<QString> topFolderComponents(const std::vector<QString> &components)
{
    return folderKey(components, LocationID{}, estimateFolderDepth).components;
}

} // namespace tallyro::history
