#pragma once

#include "platform/MountIdentity.h"
#include "platform/Volume.h"
#include "platform/Volumes.h"

#include <QString>

#include <optional>

namespace tallyro::platform {

// A place on a drive, known wherever the drive is mounted: the drive's volume identifier (see
// VolumeIdentifier) and the place's path below the root of the drive's file system. A desktop
// mounts a removable disk at another path when the usual one is taken, and a device number
// changes from one plug to the next: neither changes the place.
struct DrivePlace {
    QString volume;
    // Absolute in the file system: "/" is its root.
    QString path;

    bool operator==(const DrivePlace &) const = default;

    // The folder of its file system that `mount` shows at `path` (absolute, without symbolic
    // links); absent where the path is not at or below its mount point.
    static std::optional<QString> folderShownAt(const QString &path, const MountPlace &mount);
    // Where `mount` shows the folder of its file system at `folder`; absent where that is not
    // at or below the folder the mount shows.
    static std::optional<QString> pathShowing(const QString &folder, const MountPlace &mount);

    // The place of `path` (absolute, without symbolic links) seen through the mount of the
    // drive `volume` at `mount`; absent where the path is not at or below its mount point.
    static std::optional<DrivePlace> seenThrough(const QString &path, const MountPlace &mount,
                                                 QString volume);
    // The place of an existing `path` (absolute, without symbolic links) on the drive that
    // holds it, as the volumes tell it; absent where that drive doesn't answer or has no
    // identifier.
    static std::optional<DrivePlace> holding(const QString &path, const Volumes &volumes);

    // The place of the entry `name` in this folder.
    DrivePlace entry(const QString &name) const;
    // Where a mount of the drive at `mount` shows the place; absent where the place is not
    // at or below the folder of the file system it shows.
    std::optional<QString> shownThrough(const MountPlace &mount) const;
    // The same through a mounted volume of the drive.
    std::optional<QString> shownOn(const Volume &volume) const;
};

} // namespace tallyro::platform
