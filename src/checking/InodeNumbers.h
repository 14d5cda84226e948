#pragma once

#include "platform/MountEntry.h"

namespace tallyro::checking {

// Whether the mount's file system keeps a folder's inode number for good, so the number tells
// the folder again later: not FAT, exFAT or NTFS, which make numbers up at mount.
bool keepsInodeNumbers(const platform::MountEntry &mount);

} // namespace tallyro::checking
