#pragma once

#include "checking/FolderReach.h"
#include "history/LocationID.h"
#include "history/LocationRecord.h"

#include <QString>

#include <map>
#include <optional>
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

    // Relates locations on the new location's volume only; stopped locations take no part.
    // A location contains another only when its walk reaches it, as `reaches` tells for the
    // paths that are folders now: a walk enters no mount point (a bind mount of its own file
    // system included) and no other device, and a bind mount shows a folder at a path of its
    // own, so the path names alone can't tell. A path missing there is judged by its whole
    // path components. Works on what it is given, on any thread.
    static LocationOverlap compute(const QString &path, const QString &volumeID,
                                   bool caseSensitive,
                                   const std::vector<history::LocationRecord> &records,
                                   const std::map<QString, FolderReach> &reaches);

    // As compute, with what the file systems tell now of the paths taking part. Waits for
    // them: never on the GUI thread. Absent when one did not answer in time.
    static std::optional<LocationOverlap>
    lookUp(const QString &path, const QString &volumeID, bool caseSensitive,
           const std::vector<history::LocationRecord> &records);
};

} // namespace tallyro::checking
