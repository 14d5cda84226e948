#pragma once

#include "platform/Bookmark.h"
#include "platform/MountEntry.h"

#include <optional>
#include <vector>

namespace tallyro::checking {

// A location's folder given another name in the folder that held it, the common rename: a
// folder now at the saved path, if any, is another one (made in its place after the rename).
class FolderRenamedInPlace {
public:
    // The saved folder among the entries of its old parent under another name: the saved
    // inode on the saved device, seen through the saved mount, on a file system that keeps
    // inode numbers (a btrfs snapshot or subvolume beside it repeats the number on another
    // device or mount). Stale, so the bookmark is made again at its new path. Absent for data
    // that names no mount (made by an earlier version) and for a folder moved elsewhere.
    // Reads the drive's file system: ask it within the drive's answer limit.
    static std::optional<platform::Bookmark::Resolution>
    find(const platform::Bookmark::Saved &saved, const std::vector<platform::MountEntry> &table);
};

} // namespace tallyro::checking
