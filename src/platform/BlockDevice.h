#pragma once

#include "platform/MountEntry.h"

#include <QString>

#include <optional>

namespace tallyro::platform {

// What the system knows about the block device under a mount. A file system without a
// device (proc, tmpfs, overlay, network shares) has none of these.
struct BlockDevice {
    std::optional<QString> uuid;
    std::optional<QString> label;
    // The kernel's removable-media flag of the disk.
    std::optional<bool> removable;
    // The disk is attached through USB, the bus of plug-in drives.
    bool external = false;

    bool operator==(const BlockDevice &) const = default;

    // Looks the device up through udev's by-uuid and by-label links first, then by reading
    // its superblock with libblkid where udev keeps no links (containers). Blocks on the
    // device.
    static BlockDevice of(const MountEntry &entry,
                          const QString &udevLinks = QStringLiteral("/dev/disk"));
};

} // namespace tallyro::platform
