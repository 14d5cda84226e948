#pragma once

#include "platform/FutureException.h"

namespace tallyro::history {

// A check finished for a location that was stopped or discarded while it ran. Its
// result is dropped: the location has no inventory any more to compare against.
class LocationStoppedError : public platform::FutureException<LocationStoppedError> {
public:
    const char *what() const noexcept override
    {
        return "The location was removed during the check.";
    }
};

} // namespace tallyro::history
