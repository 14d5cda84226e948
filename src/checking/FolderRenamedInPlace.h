#pragma once

#include "platform/Bookmark.h"
#include "platform/MountPicture.h"
#include "platform/SeenPath.h"

#include <optional>

namespace tallyro::checking {

// A location's folder given another name in the folder that held it, the common rename: a
// folder now at the saved path, if any, is another one (made in its place after the rename).
class FolderRenamedInPlace {
public:
    // The saved folder among the entries of its old parent under another name, as seen there:
    // the saved inode, born at the saved moment, with the saved handle (a folder made later
    // may get a deleted folder's number, and a btrfs subvolume made beside it has the same
    // one), seen through the saved mount, on a file system that keeps inode numbers, whatever
    // device number its drive came back on. Also a folder with those numbers whose mount
    // contradicts the picture, which must then be taken again. Absent for data that names no
    // mount or birth time (made by an earlier version, or on a file system that keeps none)
    // and for a folder moved elsewhere. Reads the drive's file system: ask it within the
    // drive's answer limit.
    static std::optional<platform::SeenPath> find(const platform::Bookmark::Saved &saved,
                                                  const platform::MountPicture &picture);
};

} // namespace tallyro::checking
