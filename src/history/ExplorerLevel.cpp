/*
 * Finds the longest bar of a level, the scale its bars are drawn against. An empty level gives 0,
 * and a folder's bar is its added plus freed.
 */
#include "history/ExplorerLevel.h"

#include "history/SaturatingArithmetic.h"

#include <algorithm>

namespace tallyro::history {

std::int64_t ExplorerLevel::maximumMagnitude() const
{
    std::int64_t largest = 0;
    for (const FolderSummary &folder : folders)
        largest = std::max(largest, saturatingAdd(folder.totals.added, folder.totals.freed));
    for (const FileChange *file : files)
        largest = std::max(largest, clampedMagnitude(file->byteDelta));
    return largest;
}

} // namespace tallyro::history
