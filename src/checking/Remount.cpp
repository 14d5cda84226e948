/*
 * Finds the mounts of a drive that show a bookmark's saved folder at a new path, and maps paths
 * from the saved mount to another one through DrivePlace.
 */
#include "checking/Remount.h"

#include "checking/DriveMounts.h"
#include "platform/DrivePlace.h"

namespace tallyro::checking {

using platform::Bookmark;

std::vector<Remount> Remount::of(const Bookmark::Saved &saved, const DriveMounts &mounts)
{
    std::vector<Remount> remounts;
    // A bookmark without a saved mount gives no remounts.
    if (!saved.mount)
        return remounts;
    for (const platform::MountEntry &mount : mounts.entries()) {
        const Remount remount{*saved.mount, platform::MountPlace::of(mount)};
        const std::optional<QString> path = remount.pathOf(saved.path);
        // A mount showing the folder at the saved path itself is skipped.
        if (path && *path != saved.path)
            remounts.push_back(remount);
    }
    return remounts;
}

std::optional<QString> Remount::pathOf(const QString &path) const
{
    using platform::DrivePlace;
    const std::optional<QString> folder = DrivePlace::folderShownAt(path, saved);
    // Absent if either step fails.
    return folder ? DrivePlace::pathShowing(*folder, now) : std::nullopt;
}

} // namespace tallyro::checking
