#pragma once

#include <QString>

namespace tallyro::platform {

// One line of /proc/self/mountinfo, with its escaped fields already decoded.
struct MountEntry {
    int mountId = 0;
    int parentId = 0;
    unsigned deviceMajor = 0;
    unsigned deviceMinor = 0;
    // The folder of the file system that appears at the mount point ("/" unless bound).
    QString root;
    QString mountPoint;
    QString mountOptions;
    QString fileSystemType;
    QString source;
    QString superOptions;

    bool operator==(const MountEntry &) const = default;

    // Mounted read-only, either this mount or the whole file system.
    bool isReadOnly() const;
};

} // namespace tallyro::platform
