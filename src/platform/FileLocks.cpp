#include "platform/FileLocks.h"

#include "platform/KernelText.h"

#include <QFile>
#include <QList>
#include <QSet>

#include <unistd.h>

#include <sys/stat.h>

namespace tallyro::platform {

namespace {

// The inode numbers as the table ends a lock's file: ":<inode>". Only the inode is compared:
// the device a lock is listed with is the file system's own, which a btrfs subvolume doesn't
// show.
QSet<QByteArray> inodeEndings(const QStringList &files)
{
    QSet<QByteArray> endings;
    for (const QString &file : files) {
        struct stat status {};
        if (::stat(QFile::encodeName(file).constData(), &status) == 0)
            endings.insert(':' + QByteArray::number(static_cast<quint64>(status.st_ino)));
    }
    return endings;
}

// The name the kernel gives the program a process runs, kept while its first thread has
// ended and another one still runs: "<pid> (<name>) <state> ...".
QByteArray programName(const QString &process)
{
    const QByteArray stat = kernelText(QStringLiteral("/proc/%1/stat").arg(process));
    const qsizetype start = stat.indexOf(" (");
    const qsizetype end = stat.lastIndexOf(") ");
    return start < 0 || end <= start ? QByteArray() : stat.mid(start + 2, end - start - 2);
}

} // namespace

std::vector<FileLock> locksOn(const QStringList &files)
{
    const QSet<QByteArray> endings = inodeEndings(files);
    std::vector<FileLock> locks;
    if (endings.isEmpty())
        return locks;
    // "1: FLOCK ADVISORY WRITE <pid> <major>:<minor>:<inode> 0 EOF"; a lock waiting to be
    // taken is listed as "1: -> FLOCK ...".
    for (const QByteArray &line : kernelText(QStringLiteral("/proc/locks")).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] == "->")
            continue;
        const QByteArray &file = fields[5];
        if (!endings.contains(file.mid(file.lastIndexOf(':'))))
            continue;
        locks.push_back({fields[4].toLongLong(), fields[3] == "WRITE"});
    }
    return locks;
}

bool runsThisProgram(qint64 process)
{
    if (process <= 0)
        return false;
    const QByteArray name = programName(QString::number(process));
    return !name.isEmpty() && name == programName(QString::number(::getpid()));
}

} // namespace tallyro::platform
