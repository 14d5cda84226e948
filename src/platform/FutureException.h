#pragma once

#include <QException>

namespace tallyro::platform {

// Base of every error that may cross a QFuture. QFuture rethrows a QException through
// clone() and raise(), so the awaiting side catches the derived type; any other
// exception would arrive as QUnhandledException with its type and text lost.
template<typename Derived>
class FutureException : public QException {
public:
    void raise() const override { throw static_cast<const Derived &>(*this); }
    QException *clone() const override
    {
        return new Derived(static_cast<const Derived &>(*this));
    }
};

} // namespace tallyro::platform
