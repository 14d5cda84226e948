/*
 * Maps a real path through a mount to the folder of the mount's file system that it shows, keyed
 * by the mount's device numbers.
 */
#include "checking/FileSystemFolder.h"

#include "platform/DrivePlace.h"

#include <utility>

namespace tallyro::checking {

std::optional<FileSystemFolder> FileSystemFolder::shownBy(const platform::MountEntry &mount,
                                                          const QString &realPath)
{
    std::optional<QString> folder =
        platform::DrivePlace::folderShownAt(realPath, platform::MountPlace::of(mount));
    if (!folder)
        return std::nullopt;
    return FileSystemFolder{mount.deviceMajor, mount.deviceMinor, std::move(*folder)};
}

} // namespace tallyro::checking
