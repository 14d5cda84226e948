#pragma once

#include <QString>
#include <QStringList>

namespace tallyro::shell {

// What the command line asks of this run. Only the usage and version requests are decided
// here; every other argument is left to its reader (launch settings, the login launch,
// Qt's own options).
class CommandLine {
public:
    enum class Request { start, help, version };

    // `arguments` with the program first, as main() receives them.
    static Request read(const QStringList &arguments);

    // The usage text; needs an application object for the program's name.
    static QString helpText();
    // "Tallyro 0.1.0 (1a2b3c4)".
    static QString versionText();
};

} // namespace tallyro::shell
