#pragma once

#include "platform/MountIdentity.h"

#include <QByteArray>
#include <QSet>

#include <cstdint>
#include <optional>

#include <sys/stat.h>

namespace tallyro::history {

// The mount a walk's root is on. A walk enters no mount point below its root, whatever
// device it shows: a bind mount of the root's own file system is a mount too, and what it
// shows is counted by the location that reaches it without crossing a mount.
struct RootMount {
    // The root's mount as the kernel names it (Linux 5.8 on); an entry under another ID is a
    // mount point.
    std::optional<platform::MountNumber> id;
    // Where the kernel names no mounts: the paths below the root, relative to it, at which the
    // mount table shows one.
    QSet<QByteArray> mountPoints;

    // Of the open root folder; the mount table is read only where the kernel names no mounts.
    static RootMount of(int rootDescriptor);
    // Of the open root folder, by the mount table alone.
    static RootMount byMountTable(int rootDescriptor);

    // Whether the entry `name` of the folder at `folderPath` below the root, whose status is
    // `status`, is a mount point.
    bool isMountPoint(const struct statx &status, const QByteArray &folderPath,
                      const QByteArray &name) const;
};

} // namespace tallyro::history
