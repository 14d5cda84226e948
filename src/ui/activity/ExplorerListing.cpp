/*
 * Turns an explorer's computed output and state into a listing. It settles the header, summary
 * totals, list name and bar scale first, then either returns an empty message or slices the
 * current page of rows and adds a pager or a preview's "more" line. rowCount and rowsBetween must
 * agree on row order: the level's folders then its files, or the sorted files.
 */
#include "ui/activity/ExplorerListing.h"

#include <QLocale>

#include <algorithm>

namespace tallyro::ui {

namespace {

// Files mode counts the sorted files; folders mode counts the level's folders plus its files.
std::int64_t rowCount(const ExplorerOutput &output, app::ExplorerMode mode)
{
    if (mode == app::ExplorerMode::files)
        return static_cast<std::int64_t>(output.files.size());
    return static_cast<std::int64_t>(output.level.folders.size() + output.level.files.size());
}

// The rows from `start` up to `end`: the level's folders, then its files, or the files.
std::vector<ExplorerRow> rowsBetween(const ExplorerOutput &output, app::ExplorerMode mode,
                                     std::int64_t start, std::int64_t end)
{
    std::vector<ExplorerRow> rows;
    // end is never below start, because ExplorerPaging clamps both to the row count.
    rows.reserve(static_cast<std::size_t>(end - start));
    const auto folderCount = static_cast<std::int64_t>(output.level.folders.size());
    for (std::int64_t index = start; index < end; ++index) {
        const auto at = static_cast<std::size_t>(index);
        // Example in folders mode with 3 folders: index 2 is the last folder and index 5 is file 2
        // (5 − 3). Each row holds its own copy of the summary or change.
        if (mode == app::ExplorerMode::files)
            rows.push_back({*output.files[at]});
        else if (index < folderCount)
            rows.push_back({output.level.folders[at]});
        else
            rows.push_back({*output.level.files[static_cast<std::size_t>(index - folderCount)]});
    }
    return rows;
}

bool isSpaceOrTab(QChar character)
{
    return character == u' ' || character == u'\t';
}

} // namespace

bool ExplorerListing::filtersActive(const app::ExplorerState &state)
{
    if (state.direction != history::DirectionFilter::all)
        return true;
    // Empty search text, or text made only of spaces and tabs such as "  \t", counts as no filter.
    return !std::all_of(state.search.begin(), state.search.end(), isSpaceOrTab);
}

ExplorerListing ExplorerListing::make(const Input &input)
{
    const bool filesMode = input.state.mode == app::ExplorerMode::files;
    ExplorerListing listing;
    // A row limit marks a preview, which has no header.
    listing.showsHeader = !input.rowLimit;
    listing.summaryTotals = filesMode ? input.output.filteredTotals : input.output.level.totals;
    listing.isEstimate = !input.changes.empty()
        && input.changes.front().source == history::ChangeSource::estimated;
    listing.maxMagnitude = input.output.level.maximumMagnitude();
    listing.showsFolderLine = filesMode;
    if (listing.isEstimate)
        listing.listName = tr("Estimated files");
    else
        listing.listName = filesMode ? tr("Changed files") : tr("Folders and files");

    const std::int64_t count = rowCount(input.output, input.state.mode);
    // No changes at all: the caller's message, whatever the filters are.
    if (input.changes.empty()) {
        listing.emptyMessage = input.emptyMessage;
        return listing;
    }
    // Changes exist but none are listed. Active filters explain this; otherwise the caller's
    // message applies.
    if (count == 0) {
        listing.emptyMessage = filtersActive(input.state) ? tr("No changes match these filters.")
                                                          : input.emptyMessage;
        return listing;
    }
    listing.paging = ExplorerPaging::of(count, input.state.page, input.rowLimit);
    listing.rows = rowsBetween(input.output, input.state.mode, listing.paging.start,
                               listing.paging.end);
    // A full explorer needs a pager only past one page, e.g. 51 rows. A preview counts the rows
    // beyond its limit: 12 rows with a limit of 5 give "7 more items in Activity".
    if (!input.rowLimit) {
        listing.showsPager = count > ExplorerPaging::fullPageSize;
    } else if (count > listing.paging.pageSize) {
        const QString word = filesMode ? tr("files") : tr("items");
        listing.moreText = tr("%1 more %2 in Activity")
                               .arg(QLocale().toString(qlonglong(count - listing.paging.pageSize)),
                                    word);
    }
    return listing;
}

} // namespace tallyro::ui
