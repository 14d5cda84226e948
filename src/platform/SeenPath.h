#pragma once

#include "platform/MountEntry.h"
#include "platform/MountPicture.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tallyro::platform {

// What a path shows now, asked of its file system in one go (a mount can come or go between
// two questions), and the mount it is seen through as a picture of the mount table names it.
struct SeenPath {
    QString path;
    // The errno of the question; 0 when it was answered.
    int error = 0;
    bool isDirectory = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // The mount the path is seen through, as the picture names it. Absent where the kernel
    // doesn't tell (before 5.8) or the picture is no reading of the kernel's table, and where
    // the picture contradicts what the path shows.
    std::optional<MountEntry> mount;
    // The path is seen through a mount that the picture holds nowhere, or at a place that
    // isn't the path or above it: the picture is older than what the path shows.
    bool contradictsPicture = false;

    bool exists() const { return error == 0; }
    // Nothing is there, or no folder.
    bool isNoFolder() const;

    static SeenPath of(const QString &path, const MountPicture &picture);
};

} // namespace tallyro::platform
