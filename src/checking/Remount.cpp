#include "checking/Remount.h"

#include "checking/DriveMounts.h"
#include "checking/FolderPaths.h"

namespace tallyro::checking {

using platform::Bookmark;

std::vector<Remount> Remount::of(const Bookmark::Saved &saved, const DriveMounts &mounts)
{
    std::vector<Remount> remounts;
    if (!saved.mount)
        return remounts;
    for (const platform::MountEntry &mount : mounts.entries()) {
        const Remount remount{*saved.mount, platform::MountPlace::of(mount)};
        const std::optional<QString> path = remount.pathOf(saved.path);
        if (path && *path != saved.path)
            remounts.push_back(remount);
    }
    return remounts;
}

std::optional<QString> Remount::pathOf(const QString &path) const
{
    const std::optional<QString> inMount = pathBelow(path, saved.mountPoint);
    if (!inMount)
        return std::nullopt;
    const std::optional<QString> shown = pathBelow(joinedPath(saved.root, *inMount), now.root);
    if (!shown)
        return std::nullopt;
    return joinedPath(now.mountPoint, *shown);
}

} // namespace tallyro::checking
