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

inline size_t qHash(const FolderSummary &summary, size_t seed = 0)
{
    return qHashMulti(seed, summary.ref, summary.totals);
}

} // namespace tallyro::history
