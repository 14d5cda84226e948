#include "platform/EndingLockHolder.h"

#include "platform/FileLocks.h"
#include "platform/KernelText.h"


#include <csignal>

namespace tallyro::platform {

namespace {

bool isEnding(qint64 process)
{
    const QString folder = QStringLiteral("/proc/%1/").arg(process);
    const QByteArray stat = kernelText(folder + QStringLiteral("stat"));
    const qsizetype nameEnd = stat.lastIndexOf(") ");
    if (nameEnd < 0)
        return false;
    // Its first thread is gone while another is left.
    const char state = stat.at(nameEnd + 2);
    if (state == 'Z' || state == 'X')
        return true;
    // Killed, with the signal still waiting for a thread that can't take it.
    for (const QByteArray &line : kernelText(folder + QStringLiteral("status")).split('\n')) {
        if (!line.startsWith("SigPnd:") && !line.startsWith("ShdPnd:"))
            continue;
        bool isNumber = false;
        const quint64 pending =
            line.mid(line.indexOf(':') + 1).trimmed().toULongLong(&isNumber, 16);
        if (isNumber && (pending & (quint64(1) << (SIGKILL - 1))) != 0)
            return true;
    }
    return false;
}

} // namespace

bool isLockHeldByEndingProcess(const QString &file)
{
    for (const FileLock &lock : locksOn({file})) {
        if (lock.process > 0)
            return isEnding(lock.process);
    }
    return false;
}

} // namespace tallyro::platform
