#pragma once

#include "history/ChangeTotals.h"
#include "history/FileChange.h"
#include "history/FolderSummary.h"

#include <cstdint>
#include <vector>

namespace tallyro::history {

// One folder of the change explorer: its child folders, the changes directly inside it
// and the totals of everything at or below it. The files point into the changes the level
// was made from: a folder may hold a million.
struct ExplorerLevel {
    std::vector<FolderSummary> folders;
    ChangeRefs files;
    ChangeTotals totals;

    // The largest bar of the level: a folder's added plus freed, or a file's magnitude.
    std::int64_t maximumMagnitude() const;
};

} // namespace tallyro::history
