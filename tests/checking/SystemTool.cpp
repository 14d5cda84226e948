/*
 * Runs a program and returns its trimmed standard output, or nothing when it can't be found, runs
 * past 60 seconds, crashes or exits non-zero.
 */
#include "SystemTool.h"

#include <QProcess>
#include <QStandardPaths>

namespace tallyro::checking {

std::optional<QString> runSystemTool(const QString &program, const QStringList &arguments)
{
    // /usr/sbin and /sbin are searched only when PATH has no match.
    const QString executable = QStandardPaths::findExecutable(program).isEmpty()
        ? QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"),
                                                   QStringLiteral("/sbin")})
        : QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(executable, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace tallyro::checking
