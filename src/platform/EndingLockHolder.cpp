#include "platform/EndingLockHolder.h"

#include <QFile>
#include <QList>

#include <csignal>
#include <optional>

#include <sys/stat.h>

namespace tallyro::platform {

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The process that holds a flock on the inode, as the kernel lists it: "1: FLOCK ADVISORY
// WRITE <pid> <major>:<minor>:<inode> 0 EOF". Only the inode is compared: the device a lock
// is listed with is the file system's own, which a btrfs subvolume doesn't show.
std::optional<qint64> flockHolder(ino_t inode)
{
    const QByteArray inodeText = ':' + QByteArray::number(static_cast<quint64>(inode));
    for (const QByteArray &line : contents(QStringLiteral("/proc/locks")).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] != "FLOCK" || !fields[5].endsWith(inodeText))
            continue;
        bool isNumber = false;
        const qint64 process = fields[4].toLongLong(&isNumber);
        if (isNumber && process > 0)
            return process;
    }
    return std::nullopt;
}

bool isEnding(qint64 process)
{
    const QString folder = QStringLiteral("/proc/%1/").arg(process);
    const QByteArray stat = contents(folder + QStringLiteral("stat"));
    const qsizetype nameEnd = stat.lastIndexOf(") ");
    if (nameEnd < 0)
        return false;
    // Its first thread is gone while another is left.
    const char state = stat.at(nameEnd + 2);
    if (state == 'Z' || state == 'X')
        return true;
    // Killed, with the signal still waiting for a thread that can't take it.
    for (const QByteArray &line : contents(folder + QStringLiteral("status")).split('\n')) {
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
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return false;
    const std::optional<qint64> holder = flockHolder(status.st_ino);
    return holder && isEnding(*holder);
}

} // namespace tallyro::platform
