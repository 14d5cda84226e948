#pragma once

#include <QString>

namespace tallyro::checking {

// A home folder the system's privacy controls guard, with the name shown to the user.
struct ProtectedFolder {
    QString name;
    // Relative to the home folder.
    QString path;

    bool operator==(const ProtectedFolder &) const = default;
};

} // namespace tallyro::checking
