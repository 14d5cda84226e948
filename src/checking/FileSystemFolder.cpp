#include "checking/FileSystemFolder.h"

#include "checking/FolderPaths.h"

namespace tallyro::checking {

std::optional<FileSystemFolder> FileSystemFolder::shownBy(const platform::MountEntry &mount,
                                                          const QString &realPath)
{
    const std::optional<QString> rest = pathBelow(realPath, mount.mountPoint);
    if (!rest)
        return std::nullopt;
    return FileSystemFolder{mount.deviceMajor, mount.deviceMinor, joinedPath(mount.root, *rest)};
}

} // namespace tallyro::checking
