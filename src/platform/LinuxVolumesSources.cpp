/*
 * Builds the system's sources for LinuxVolumes. Capacity comes from statfs, with block counts
 * turned into bytes that saturate. The mount point's birth time and a path's canonical place,
 * device and mount number come from statx. A udev look-up per mount entry is kept while the mount
 * table's change count stays the same.
 */
#include "platform/LinuxVolumes.h"

#include "platform/MountTable.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace tallyro::platform {

namespace {

// Saturates instead of wrapping: 2^62 blocks of 4096 bytes overflow 64 bits, so the result is the
// largest int64.
std::int64_t bytesOf(std::uint64_t blocks, std::uint64_t blockSize)
{
    std::uint64_t bytes = 0;
    if (__builtin_mul_overflow(blocks, blockSize, &bytes)
        || bytes > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(bytes);
}

std::optional<LinuxVolumes::Status> statusOf(const QString &mountPoint)
{
    struct statfs status {};
    if (::statfs(QFile::encodeName(mountPoint).constData(), &status) != 0)
        return std::nullopt;
    // The block counts are in units of f_frsize; f_bsize is used only where f_frsize is zero.
    const std::uint64_t blockSize = status.f_frsize ? status.f_frsize : status.f_bsize;
    const std::int64_t free = bytesOf(status.f_bfree, blockSize);
    std::uint32_t idParts[2] = {};
    static_assert(sizeof idParts == sizeof status.f_fsid);
    // f_fsid is copied as two 32-bit halves. With halves {1, 2}, the id is 2 << 32 | 1, which is
    // 0x200000001.
    std::memcpy(idParts, &status.f_fsid, sizeof idParts);
    return LinuxVolumes::Status{
        bytesOf(status.f_blocks, blockSize), free,
        std::min(bytesOf(status.f_bavail, blockSize), free),
        (std::uint64_t(idParts[1]) << 32) | idParts[0]};
}

// The birth time of the folder at the mount point; for a whole file system, its root
// folder, which mkfs made with it.
std::optional<BirthTime> creationTimeOf(const QString &mountPoint)
{
    struct statx status {};
    // AT_STATX_DONT_SYNC takes what the kernel holds, without syncing with a remote server. The
    // time is used only when the mask shows the file system filled in a birth time.
    if (::statx(AT_FDCWD, QFile::encodeName(mountPoint).constData(), AT_STATX_DONT_SYNC,
                STATX_BTIME, &status)
            != 0
        || !(status.stx_mask & STATX_BTIME))
        return std::nullopt;
    return BirthTime{status.stx_btime.tv_sec, status.stx_btime.tv_nsec};
}

std::optional<LinuxVolumes::Place> placeOf(const QString &path)
{
    // An empty canonical path means the path could not be resolved, for example because it does
    // not exist, and no place is given.
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    struct statx status {};
    if (canonicalPath.isEmpty()
        || ::statx(AT_FDCWD, QFile::encodeName(canonicalPath).constData(), AT_STATX_DONT_SYNC,
                   STATX_TYPE | STATX_MNT_ID, &status)
            != 0)
        return std::nullopt;
    // The device number is rebuilt from the major and minor that statx reports.
    LinuxVolumes::Place place{canonicalPath, makedev(status.stx_dev_major, status.stx_dev_minor),
                              S_ISDIR(status.stx_mode)};
    place.mountNumber = MountNumber::of(status);
    return place;
}

} // namespace

LinuxVolumes::Sources LinuxVolumes::Sources::system(const QString &udevLinks)
{
    // The shared_ptr lets every copy of this lambda use one cache.
    const auto blockDevice = [udevLinks,
                              known = std::make_shared<KeptWhileTableStays<BlockDevice>>()](
                                 const MountEntry &entry) {
        // Counted first: a device looked up after a change is never kept as one before it.
        const std::uint64_t change = MountTable::changeCount();
        // What the look-up reads of the entry.
        const QString key = QStringLiteral("%1:%2 %3")
                                .arg(entry.deviceMajor)
                                .arg(entry.deviceMinor)
                                .arg(entry.source);
        if (std::optional<BlockDevice> device = known->find(key, change))
            return *device;
        const BlockDevice device = BlockDevice::of(entry, udevLinks);
        known->keep(key, device, change);
        return device;
    };
    // Fields are given by position, so this order must follow Sources: mountInfo, freshMountInfo,
    // mountChanges, blockDevice, superblock, status, creationTime, place.
    return Sources{&MountPicture::kept,
                   &MountPicture::taken,
                   &MountTable::changeCount,
                   blockDevice,
                   &Superblock::read,
                   &statusOf,
                   &creationTimeOf,
                   &placeOf};
}

} // namespace tallyro::platform
