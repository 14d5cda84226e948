#include "checking/FolderOnItsDrive.h"

#include "checking/FolderPaths.h"
#include "checking/InodeNumbers.h"
#include "platform/MountTable.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tallyro::checking {

namespace {

using platform::MountEntry;

// The folder at the path when it is seen through the mount.
std::optional<history::FileIdentity> folderThrough(const QString &path, const MountEntry &mount)
{
    struct statx status {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_STATX_DONT_SYNC,
                STATX_TYPE | STATX_INO | STATX_MNT_ID, &status)
            != 0
        || !S_ISDIR(status.stx_mode) || !(status.stx_mask & STATX_MNT_ID)
        || status.stx_mnt_id != std::uint64_t(mount.mountId))
        return std::nullopt;
    return history::FileIdentity{makedev(status.stx_dev_major, status.stx_dev_minor),
                                 status.stx_ino};
}

} // namespace

std::optional<FolderOnItsDrive> FolderOnItsDrive::find(const platform::Bookmark::Saved &saved,
                                                       const DriveMounts &mounts,
                                                       const std::vector<MountEntry> &table,
                                                       const platform::Volumes &volumes)
{
    if (!saved.mount)
        return std::nullopt;
    const std::optional<QString> inMount = pathBelow(saved.path, saved.mount->mountPoint);
    if (!inMount)
        return std::nullopt;
    const QString inFileSystem = joinedPath(saved.mount->root, *inMount);
    for (const MountEntry &mount : mounts.entries()) {
        const std::optional<QString> rest = pathBelow(inFileSystem, mount.root);
        const QString path = rest ? joinedPath(mount.mountPoint, *rest) : QString();
        // The saved path itself was asked already.
        if (!rest || path == saved.path)
            continue;
        using Answer = std::optional<FolderOnItsDrive>;
        const std::optional<Answer> found = volumes.answerWithinLimit<Answer>(
            path, [path, mount, table, inode = saved.inode]() -> Answer {
                const std::optional<history::FileIdentity> folder = folderThrough(path, mount);
                if (!folder || (keepsInodeNumbers(mount) && folder->inode != inode))
                    return std::nullopt;
                return FolderOnItsDrive{path, *folder, platform::Bookmark::make(path, table)};
            });
        if (found && *found)
            return *found;
    }
    return std::nullopt;
}

} // namespace tallyro::checking
