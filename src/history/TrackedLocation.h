#pragma once

#include "history/LocalDay.h"
#include "history/LocationID.h"
#include "history/LocationKind.h"
#include "history/LocationStatus.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tallyro::history {

// A location as the pages see it.
struct TrackedLocation {
    LocationID id;
    QString name;
    QString path;
    LocationKind kind = LocationKind::folder;
    QString volumeID;
    LocationStatus status = LocationStatus::active;
    std::int64_t trackedBytes = 0;
    std::optional<QDateTime> lastCheck;
    // Day of the starting point (the first, baseline check).
    std::optional<LocalDay> trackingStart;
    // Day on which the location stopped being checked.
    std::optional<LocalDay> trackingEnd;

    bool operator==(const TrackedLocation &) const = default;

    // The full path of a folder below the location, without a doubled "/" at the root.
    QString joinedPath(const std::vector<QString> &components) const;
    // Whether the location was tracked on the day: its first and its last day both count.
    bool countsFor(LocalDay day) const;
};

} // namespace tallyro::history
