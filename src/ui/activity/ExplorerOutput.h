#pragma once

#include "app/ExplorerState.h"
#include "history/ChangeTotals.h"
#include "history/ExplorerLevel.h"
#include "history/FolderGrouping.h"

#include <vector>

namespace tallyro::ui {

// What an explorer lists for one state: the open folder's level in folders mode, or the sorted
// files with their totals in files mode. The other mode's fields stay empty. `files` points
// into the changes it was computed from: it is read only while those are current, which the
// cache's data key guarantees.
struct ExplorerOutput {
    history::ExplorerLevel level;
    history::ChangeRefs files;
    history::ChangeTotals filteredTotals;

    // Filters the changes by direction and search, then groups or sorts them by the state.
    static ExplorerOutput compute(const std::vector<history::FileChange> &changes,
                                  const app::ExplorerState &state);
};

} // namespace tallyro::ui
