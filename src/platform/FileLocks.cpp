#include "platform/FileLocks.h"

#include "platform/KernelText.h"
#include "platform/MountIdentity.h"
#include "platform/MountTable.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <memory>
#include <optional>

#include <unistd.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tallyro::platform {

namespace {

// A file as the kernel's table of locks names it: inode numbers are small and repeat across
// file systems, so only with its file system's device.
struct LockedFile {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const LockedFile &) const = default;
};

// The table lists the device of a file system's superblock, which the mount table shows too:
// stat() tells each btrfs subvolume's own device instead, and overlayfs may tell the device of
// the layer a file comes from. Where the file's mount can't be told, stat()'s device is the
// superblock's on all other file systems.
std::vector<LockedFile> lockedFiles(const QStringList &files)
{
    const std::shared_ptr<const std::vector<MountEntry>> mounts = MountTable::current();
    std::vector<LockedFile> locked;
    for (const QString &file : files) {
        struct stat status {};
        if (::stat(QFile::encodeName(file).constData(), &status) != 0)
            continue;
        const std::optional<MountEntry> mount = MountTable::mountOf(file, *mounts);
        locked.push_back({mount ? deviceOf(*mount) : status.st_dev,
                          status.st_ino});
    }
    return locked;
}

// A file as a line of the table writes it: "<major>:<minor>:<inode>", the device's numbers in
// hexadecimal; "<none>:0" where the lock has no file.
std::optional<LockedFile> lockedFile(const QByteArray &field)
{
    const QList<QByteArray> numbers = field.split(':');
    if (numbers.size() != 3)
        return std::nullopt;
    bool isMajor = false;
    bool isMinor = false;
    bool isInode = false;
    const LockedFile locked{makedev(numbers[0].toUInt(&isMajor, 16),
                                    numbers[1].toUInt(&isMinor, 16)),
                            numbers[2].toULongLong(&isInode)};
    return isMajor && isMinor && isInode ? std::optional(locked) : std::nullopt;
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
    const std::vector<LockedFile> locked = lockedFiles(files);
    std::vector<FileLock> locks;
    if (locked.empty())
        return locks;
    // "1: FLOCK ADVISORY WRITE <pid> <major>:<minor>:<inode> 0 EOF"; a lock waiting to be
    // taken is listed as "1: -> FLOCK ...".
    for (const QByteArray &line : kernelText(QStringLiteral("/proc/locks")).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] == "->")
            continue;
        const std::optional<LockedFile> file = lockedFile(fields[5]);
        if (!file || std::ranges::find(locked, *file) == locked.end())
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
