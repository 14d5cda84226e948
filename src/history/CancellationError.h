#pragma once

#include "platform/FutureException.h"

#include <QCoreApplication>

namespace tallyro::history {

// A check or walk stopped because its run's CancellationFlag was raised.
class CancellationError : public platform::FutureException<CancellationError> {
public:
    const char *what() const noexcept override
    {
        return QT_TRANSLATE_NOOP("ErrorText", "The check was cancelled.");
    }
};

} // namespace tallyro::history
