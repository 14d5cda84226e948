#pragma once

#include "app/ExplorerState.h"
#include "history/ChangeTotals.h"
#include "history/FileChange.h"
#include "ui/activity/ExplorerOutput.h"
#include "ui/activity/ExplorerPaging.h"
#include "ui/activity/ExplorerRow.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tallyro::ui {

// Everything a change explorer shows for one output and state, decided without a window:
// whether it has a header, the empty message or the rows of the page, and the footer.
struct ExplorerListing {
    Q_DECLARE_TR_FUNCTIONS(ExplorerListing)

public:
    struct Input {
        const std::vector<history::FileChange> &changes;
        const ExplorerOutput &output;
        const app::ExplorerState &state;
        // Set for a preview: no header, the first rows only.
        std::optional<std::int64_t> rowLimit;
        QString emptyMessage;
    };

    bool showsHeader = true;
    // The level summary's figures: the filtered files' totals or the level's.
    history::ChangeTotals summaryTotals;
    // The first change is an estimate (only the first is looked at).
    bool isEstimate = false;
    // Set when there is nothing to list; the rows are then empty.
    std::optional<QString> emptyMessage;
    std::vector<ExplorerRow> rows;
    ExplorerPaging paging;
    // Folder rows' bar scale.
    std::int64_t maxMagnitude = 0;
    // Files mode lists files of many folders, so each row names its folder.
    bool showsFolderLine = false;
    bool showsPager = false;
    // The preview's "7 more items in Activity"; empty when none.
    QString moreText;
    // What assistive technology calls the list.
    QString listName;

    static ExplorerListing make(const Input &input);
    // A direction other than all, or search text other than spaces and tabs.
    static bool filtersActive(const app::ExplorerState &state);
};

} // namespace tallyro::ui
