#pragma once

#include "platform/MountEntry.h"

#include <QString>

#include <optional>

namespace tallyro::platform {

// What a block device's superblock tells about the file system on it.
struct Superblock {
    std::optional<QString> uuid;
    std::optional<QString> label;

    bool operator==(const Superblock &) const = default;

    // Reads it with libblkid. Blocks for as long as the device's reads take, which may be for
    // ever (a dying disk, an image on a share that stopped answering).
    static Superblock read(const QString &devicePath);
};

// A device whose superblock is still to be read.
struct UnreadSuperblock {
    // Tells the device apart from any other attached at its number, before or after: its
    // number and, where the kernel counts them, its disk sequence number.
    QString device;
    QString devicePath;

    bool operator==(const UnreadSuperblock &) const = default;
};

// What the system knows about the block device under a mount. A file system without a
// device (proc, tmpfs, overlay, network shares) has none of these.
struct BlockDevice {
    std::optional<QString> uuid;
    std::optional<QString> label;
    // The kernel's removable-media flag of the disk.
    std::optional<bool> removable;
    // The disk is attached through USB, the bus of plug-in drives.
    bool external = false;
    // Where udev keeps no link for the UUID (containers, a file system without a UUID): the
    // superblock that tells the UUID and label, left to the caller to read within a limit.
    std::optional<UnreadSuperblock> superblock = std::nullopt;

    bool operator==(const BlockDevice &) const = default;

    // Looks the device up through the kernel and udev's by-uuid and by-label links, without
    // reading the device.
    static BlockDevice of(const MountEntry &entry,
                          const QString &udevLinks = QStringLiteral("/dev/disk"));
};

} // namespace tallyro::platform
