#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallyro::platform {

// The XDG autostart entry that opens Tallyro when the user logs in:
// $XDG_CONFIG_HOME/autostart/tallyro.desktop (~/.config/autostart when the variable is
// unset). The desktop session reads it; no approval is ever asked for.
class AutostartEntry {
    Q_DECLARE_TR_FUNCTIONS(AutostartEntry)

public:
    // Added to the command line of a launch at login, so the application can tell one.
    static QString loginLaunchArgument();
    static bool isLoginLaunch(const QStringList &arguments);

    static QString filePath();

    // The Exec value that runs `program` with `arguments`, quoted and escaped as desktop
    // entries require (reserved characters quoted, "%" doubled, backslashes doubled for
    // the string value as well).
    static QString execValue(const QString &program, const QStringList &arguments);
    // The program and arguments an Exec value names; empty when it can't be read.
    static QStringList parseExecValue(const QString &value);

    // The whole file for a login launch of `program`.
    static QByteArray content(const QString &program);

    // Why an entry for `program` could not start it at login: the program is gone or can't
    // be run. None when it can.
    static std::optional<QString> programProblem(const QString &program);

    // Whether the entry exists, is not hidden or switched off, and runs `program`.
    static bool isInstalled(const QString &program);
    // Writes the entry atomically; throws AutostartError.
    static void install(const QString &program);
    // Removes the entry; a missing one is fine. Throws AutostartError.
    static void remove();
};

} // namespace tallyro::platform
