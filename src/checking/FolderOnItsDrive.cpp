/*
 * Looks for a location's saved folder at other paths where the drive's mounts now show it. The
 * saved path becomes a path within the file system, which is then placed under each mount of the
 * drive, and each candidate is asked within the volume's time limit.
 */
#include "checking/FolderOnItsDrive.h"

#include "checking/FolderPaths.h"
#include "platform/SeenPath.h"

namespace tallyro::checking {

using platform::MountEntry;
using platform::MountIdentity;

std::optional<FolderOnItsDrive>
FolderOnItsDrive::find(const platform::Bookmark::Saved &saved, const DriveMounts &mounts,
                       const std::shared_ptr<const platform::MountPicture> &picture,
                       const platform::Volumes &volumes)
{
    if (!saved.mount)
        return std::nullopt;
    const std::optional<QString> inMount = pathBelow(saved.path, saved.mount->mountPoint);
    if (!inMount)
        return std::nullopt;
    // Saved /media/a/docs on a mount at /media/a showing root "/" gives "docs", so "/docs" in the
    // file system; a mount at /media/b with root "/" then yields /media/b/docs.
    const QString inFileSystem = joinedPath(saved.mount->root, *inMount);
    for (const MountEntry &mount : mounts.entries()) {
        const std::optional<QString> rest = pathBelow(inFileSystem, mount.root);
        const QString path = rest ? joinedPath(mount.mountPoint, *rest) : QString();
        // The saved path itself was asked already.
        if (!rest || path == saved.path)
            continue;
        using Answer = std::optional<FolderOnItsDrive>;
        const std::optional<Answer> found = volumes.answerWithinLimit<Answer>(
            path, [path, mount, picture]() -> Answer {
                const platform::SeenPath seen = platform::SeenPath::of(path, *picture);
                // Seen through another mount, it is another drive's folder or one covering it.
                if (!seen.isDirectory || !seen.folder.mount
                    || !seen.folder.mount->isSameMount(MountIdentity::of(mount)))
                    return std::nullopt;
                return FolderOnItsDrive{
                    path, history::FileIdentity{seen.folder.device, seen.folder.inode},
                    platform::Bookmark::make(seen)};
            });
        // found is absent when the drive did not answer in time; that mount is then passed over
        // and the next one is tried.
        if (found && *found)
            return *found;
    }
    return std::nullopt;
}

} // namespace tallyro::checking
