#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tallyro::platform {

// One line of /proc/self/mountinfo, with its escaped fields already decoded.
struct MountEntry {
    int mountId = 0;
    // The kernel's number for this mount alone, never handed out again (see UniqueMountIds);
    // absent where the kernel gives none and in a table of another source.
    std::optional<std::uint64_t> uniqueId;
    int parentId = 0;
    unsigned deviceMajor = 0;
    unsigned deviceMinor = 0;
    // The folder of the file system that appears at the mount point ("/" unless bound).
    QString root;
    QString mountPoint;
    // Each option decoded on its own: a value may hold an escaped comma ("subvol=/x,1").
    QStringList mountOptions;
    QString fileSystemType;
    QString source;
    QStringList superOptions;

    bool operator==(const MountEntry &) const = default;

    // Mounted read-only, either this mount or the whole file system.
    bool isReadOnly() const;
    // The value of the file system's option `name` ("subvol" of "subvol=/@home").
    std::optional<QString> superOption(QLatin1String name) const;
};

} // namespace tallyro::platform
