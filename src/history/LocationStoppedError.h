#pragma once

#include <QException>

namespace tallyro::history {

// A check finished for a location that was stopped or discarded while it ran. Its
// result is dropped: the location has no inventory any more to compare against.
class LocationStoppedError : public QException {
public:
    const char *what() const noexcept override
    {
        return "The location was removed during the check.";
    }
    void raise() const override { throw *this; }
    LocationStoppedError *clone() const override { return new LocationStoppedError(*this); }
};

} // namespace tallyro::history
