#pragma once

#include "history/ChangeTotals.h"
#include "history/FolderRef.h"

namespace tallyro::history {

// The summed changes of one folder; lists identify a summary by its folder.
struct FolderSummary {
    FolderRef ref;
    ChangeTotals totals;

    bool operator==(const FolderSummary &) const = default;
};

} // namespace tallyro::history
