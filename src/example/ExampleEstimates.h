#pragma once

#include "history/FileChange.h"
#include "history/LocalDay.h"

#include <QTimeZone>

#include <vector>

namespace tallyro::example::ExampleHistory {

// The estimated history of the external drive before its tracking start: camera clips, exports
// and cache roll-ups of a video project. A day's estimates depend only on its date; ids count
// down from -1 over the whole result.
std::vector<history::FileChange> estimatedChanges(const history::LocalDay &today,
                                                  const history::LocalDay &trackingStart,
                                                  const QTimeZone &calendar);

} // namespace tallyro::example::ExampleHistory
