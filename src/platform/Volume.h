#pragma once

#include "platform/MountIdentity.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace tallyro::platform {

// The facts the system reports about one mounted volume. Any of them may be missing; the
// callers decide what a missing fact means.
struct Volume {
    QString mountPath;
    // The type the mount table gives ("ext4", "fuse.sshfs").
    QString fileSystemType;
    // False when the file system did not answer within the time limit: then only what the
    // mount table and the device tell is filled in (no capacity, creation date or fallback
    // identity). Also when its device's superblock did not answer: then its UUID and label
    // are unknown too.
    bool isAnswering = true;
    // Its device's superblock did not answer: its UUID and label are unknown, not missing.
    bool isDeviceUnread = false;
    // A system mount (/boot, /run, /proc...) that is not shown to the user as a drive.
    bool isHidden = false;
    std::optional<QString> name;
    std::optional<QString> uuid;
    // The system's own lasting name for a file system without a UUID or a label; see
    // FallbackIdentity. Never shared with another mounted file system.
    std::optional<QString> fallbackIdentity;
    // The btrfs subvolume mounted here. Subvolumes of one file system share its UUID.
    std::optional<QString> subvolume;
    // The folder of the file system shown at the mount path, as the mount table gives it: "/"
    // for the whole file system, a btrfs subvolume's own path for that subvolume, the bound
    // folder for a bind mount. Missing counts as the whole file system.
    std::optional<QString> mountRoot;
    // The mount table's number of the mount this volume is listed at; missing where no table
    // tells.
    std::optional<MountNumber> mountNumber;
    // Another mount made since at its mount path, or at a folder above, shows something else
    // there: the volume can't be reached at its path, nor asked for its space.
    bool isCovered = false;
    std::optional<bool> isLocal;
    std::optional<bool> isInternal;
    std::optional<bool> isRemovable;
    std::optional<bool> isBrowsable;
    std::optional<bool> isRootFileSystem;
    std::optional<bool> isReadOnly;
    std::optional<bool> supportsCaseSensitiveNames;
    std::optional<std::int64_t> totalCapacity;
    // Space not in use, the file system's reserve included.
    std::optional<std::int64_t> freeCapacity;
    // What an ordinary user may still write: free space less the reserve.
    std::optional<std::int64_t> availableCapacity;
    // Space the system would free for important use; Linux has no such figure.
    std::optional<std::int64_t> availableCapacityForImportantUsage;
    std::optional<QDateTime> creationDate;

    bool operator==(const Volume &) const = default;
};

} // namespace tallyro::platform
