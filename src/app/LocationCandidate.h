#pragma once

#include "checking/LocationOverlap.h"
#include "history/LocationRecord.h"

namespace tallyro::app {

// A folder or drive about to be included: the record that would be stored, and how it
// relates to the locations held when the candidate was made.
struct LocationCandidate {
    history::LocationRecord record;
    checking::LocationOverlap overlap;

    bool operator==(const LocationCandidate &) const = default;
};

} // namespace tallyro::app
