#pragma once

#include "history/FolderListing.h"

#include <vector>

namespace tallyro::history {

// Sorts a folder's entries in whole-path byte order, the order of the inventory's key:
// entries by their name bytes, a folder's name taken with the "/" its files' paths continue
// with, so that "a-c" and "a.b" come before the files of folder "a".
void sortInWalkOrder(std::vector<FolderEntry> &entries);

} // namespace tallyro::history
