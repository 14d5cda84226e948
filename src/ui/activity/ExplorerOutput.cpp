/*
 * Computes an explorer's output in one pass. It filters references to the changes by direction and
 * search, then in files mode sorts them using the state's folder and sort order and totals them,
 * or in folders mode groups them into the folder's level.
 */
#include "ui/activity/ExplorerOutput.h"

namespace tallyro::ui {

ExplorerOutput ExplorerOutput::compute(const std::vector<history::FileChange> &changes,
                                       const app::ExplorerState &state)
{
    const history::ChangeRefs filtered = history::filterChangeRefs(
        history::refsOf(changes), state.direction, state.search);
    ExplorerOutput output;
    if (state.mode == app::ExplorerMode::files) {
        output.files = history::sortFileRefs(filtered, state.folder, state.sort);
        // Totals only the filtered, sorted files, so the summary follows the filters.
        for (const history::FileChange *change : output.files)
            output.filteredTotals.add(*change);
    } else {
        output.level = history::makeExplorerLevel(filtered, state.folder);
    }
    return output;
}

} // namespace tallyro::ui
