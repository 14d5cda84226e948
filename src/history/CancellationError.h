#pragma once

#include <QException>

namespace tallyro::history {

// A check or walk stopped because its run's CancellationFlag was raised.
class CancellationError : public QException {
public:
    const char *what() const noexcept override { return "The check was cancelled."; }
    void raise() const override { throw *this; }
    CancellationError *clone() const override { return new CancellationError(*this); }
};

} // namespace tallyro::history
