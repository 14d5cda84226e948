#include "ui/activity/ExplorerOutput.h"

#include "history/FolderGrouping.h"

namespace tallyro::ui {

ExplorerOutput ExplorerOutput::compute(const std::vector<history::FileChange> &changes,
                                       const app::ExplorerState &state)
{
    const std::vector<history::FileChange> filtered =
        history::filterChanges(changes, state.direction, state.search);
    ExplorerOutput output;
    if (state.mode == app::ExplorerMode::files) {
        output.files = history::sortFiles(filtered, state.folder, state.sort);
        output.filteredTotals = history::ChangeTotals::summing(output.files);
    } else {
        output.level = history::makeExplorerLevel(filtered, state.folder);
    }
    return output;
}

} // namespace tallyro::ui
