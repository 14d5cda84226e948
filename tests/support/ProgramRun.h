#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tallyro::testing_support {

// What a program printed and how it ended; exitCode is -1 when it did not end on its own.
struct ProgramRun {
    int exitCode = -1;
    QString output;
};

// Runs a program to its end (two minutes at most), standard output and errors merged.
inline ProgramRun runProgram(const QString &program, const QStringList &arguments,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

} // namespace tallyro::testing_support
