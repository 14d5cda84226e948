#pragma once

#include <QString>

namespace tallyro::app {

// Whether Tallyro opens at login, as last read from the system.
struct LoginItemStatus {
    enum class Kind {
        // The feature can't be used; the message says why.
        unavailable,
        enabled,
        disabled,
    };

    Kind kind = Kind::disabled;
    // For unavailable only.
    QString message;

    bool operator==(const LoginItemStatus &) const = default;

    static LoginItemStatus unavailable(QString message);
    static LoginItemStatus enabled();
    static LoginItemStatus disabled();
};

} // namespace tallyro::app
