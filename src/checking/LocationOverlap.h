#pragma once

#include "history/LocationID.h"
#include "history/LocationRecord.h"

#include <QString>

#include <vector>

namespace tallyro::checking {

// How a location about to be added relates to the tracked ones.
struct LocationOverlap {
    enum class Kind {
        // A tracked location is the same folder or drive.
        same,
        // A tracked location already contains the new one.
        inside,
        // The new location contains tracked ones.
        contains,
        none,
    };

    Kind kind = Kind::none;
    // The one tracked location for same and inside; the contained ones, in record order,
    // for contains.
    std::vector<history::LocationID> locations;

    bool operator==(const LocationOverlap &) const = default;

    // Compares whole path components on the new location's volume only; stopped locations
    // take no part. A location covers another only when its walk reaches it: a mount point
    // between the two (a btrfs subvolume mounted below another of the same file system) stops
    // the walk. Works on the given paths alone, so it may run on any thread.
    static LocationOverlap compute(const QString &path, const QString &volumeID,
                                   bool caseSensitive,
                                   const std::vector<history::LocationRecord> &records,
                                   const std::vector<QString> &mountPoints);
};

} // namespace tallyro::checking
