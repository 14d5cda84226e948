#pragma once

#include "platform/MountEntry.h"

#include <vector>

namespace tallyro::checking {

// Whether the mount's file system keeps a folder's inode number for good, so the number tells
// the folder again later: not FAT, exFAT or NTFS, which make numbers up at mount.
bool keepsInodeNumbers(const platform::MountEntry &mount);

// Whether a listing of the open folder tells each entry's own inode number, so an entry
// whose number differs needs no look of its own: not btrfs, which lists a subvolume under its
// own identifier, nor a file system whose numbers are made up or passed on (FUSE, overlay).
bool listingTellsInodeNumbers(int folder, const std::vector<platform::MountEntry> &table);

} // namespace tallyro::checking
