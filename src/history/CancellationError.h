#pragma once

#include "platform/FutureException.h"

namespace tallyro::history {

// A check or walk stopped because its run's CancellationFlag was raised.
class CancellationError : public platform::FutureException<CancellationError> {
public:
    const char *what() const noexcept override { return "The check was cancelled."; }
};

} // namespace tallyro::history
