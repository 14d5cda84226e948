#pragma once

#include "history/DayRange.h"
#include "history/LocalDay.h"

#include <QString>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace tallyro::history {

// The days that may be estimated for a location whose starting point is `startingDay`: at
// most the 90 days before it, never before `earliestDay`; none when no day qualifies.
std::optional<DayRange> estimateWindow(LocalDay startingDay, LocalDay earliestDay,
                                       const QTimeZone &zone);

// The folder key of an estimate group: at most 3 components, stopping after a package.
std::vector<QString> topFolderComponents(const std::vector<QString> &components);

} // namespace tallyro::history
