#pragma once

#include "platform/MountEntry.h"

#include <QString>

#include <optional>

namespace tallyro::checking {

// A folder of a file system, named as its mounts name it: a bind mount, a mount made again
// elsewhere and the file system's own mount all show the same one, each at its own path.
struct FileSystemFolder {
    unsigned deviceMajor = 0;
    unsigned deviceMinor = 0;
    // Its path from the file system's root.
    QString path;

    bool operator==(const FileSystemFolder &) const = default;

    // The folder that `mount` shows at `realPath` (absolute, no symbolic links); absent when
    // the path is not at or below the mount point.
    static std::optional<FileSystemFolder> shownBy(const platform::MountEntry &mount,
                                                   const QString &realPath);
};

} // namespace tallyro::checking
