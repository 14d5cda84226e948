#pragma once

#include "platform/FutureException.h"

#include <QCoreApplication>

namespace tallyro::history {

// A check finished for a location that was stopped or discarded while it ran. Its
// result is dropped: the location has no inventory any more to compare against.
class LocationStoppedError : public platform::FutureException<LocationStoppedError> {
public:
    const char *what() const noexcept override
    {
        return QT_TRANSLATE_NOOP("ErrorText", "The location was removed during the check.");
    }
};

} // namespace tallyro::history
