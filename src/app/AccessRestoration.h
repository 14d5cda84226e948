#pragma once

#include "app/LocationCandidate.h"

namespace tallyro::app {

// What choosing a folder again for a location that needs access came to.
struct AccessRestoration {
    enum class Kind {
        // The location is checked at the chosen folder from now on.
        restored,
        // The history is not open or the location is gone: there was nothing to change.
        unchanged,
        // The folder lies on another drive than the location's.
        otherDrive,
        // The folder is what a mount over the location's folder, or over a folder above it,
        // shows at the location's path, however its path was written: another folder than
        // the location's.
        coveredByMount,
        // The folder is, holds or lies inside another tracked location.
        overlaps,
    };

    Kind kind = Kind::unchanged;
    // For overlaps: the folder as Add Folder would judge it against the other locations.
    LocationCandidate chosen;

    bool operator==(const AccessRestoration &) const = default;
};

} // namespace tallyro::app
