#pragma once

#include "app/ExplorerState.h"
#include "history/ChangeTotals.h"
#include "history/ExplorerLevel.h"
#include "history/FileChange.h"

#include <vector>

namespace tallyro::ui {

// What an explorer lists for one state: the open folder's level in folders mode, or the sorted
// files with their totals in files mode. The other mode's fields stay empty.
struct ExplorerOutput {
    history::ExplorerLevel level;
    std::vector<history::FileChange> files;
    history::ChangeTotals filteredTotals;

    // Filters the changes by direction and search, then groups or sorts them by the state.
    static ExplorerOutput compute(const std::vector<history::FileChange> &changes,
                                  const app::ExplorerState &state);
};

} // namespace tallyro::ui
