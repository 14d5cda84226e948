#pragma once

#include "history/LocationID.h"

#include <optional>
#include <utility>

namespace tallyro::history {

// What a page covers: one location, or every location of the snapshot.
struct LocationScope {
    // Absent for the whole history.
    std::optional<LocationID> locationID;

    static LocationScope all() { return {}; }
    static LocationScope location(LocationID id) { return {std::move(id)}; }

    bool isAll() const { return !locationID.has_value(); }

    bool operator==(const LocationScope &) const = default;
};

inline size_t qHash(const LocationScope &scope, size_t seed = 0)
{
    return qHashMulti(seed, scope.isAll(), scope.locationID.value_or(LocationID{}));
}

} // namespace tallyro::history
