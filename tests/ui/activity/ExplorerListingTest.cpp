/*
 * Checks how ExplorerListing turns computed explorer output into what the list shows: paging by
 * fifty rows, a capped preview with a count of the rest, the order of rows, the empty message and
 * the list's name. listingOf runs ExplorerOutput::compute and then ExplorerListing::make on the
 * same changes and state. This mirrors the order the explorer uses, so every case goes through
 * both steps.
 */
#include "ActivityFixtures.h"
#include "ui/activity/ExplorerListing.h"

#include <gtest/gtest.h>

using namespace tallyro;
using namespace tallyro::ui;
using namespace tallyro::ui::testing;

namespace {

const QString emptyMessage = u"No changes recorded for this date."_qs;

// Without a row limit the listing pages; with one it becomes a preview.
ExplorerListing listingOf(const std::vector<history::FileChange> &changes,
                          const app::ExplorerState &state,
                          std::optional<std::int64_t> rowLimit = std::nullopt)
{
    const ExplorerOutput output = ExplorerOutput::compute(changes, state);
    return ExplorerListing::make({changes, output, state, rowLimit, emptyMessage});
}

app::ExplorerState onPage(std::int64_t page, app::ExplorerMode mode = app::ExplorerMode::folders)
{
    app::ExplorerState state;
    state.page = page;
    state.mode = mode;
    return state;
}

} // namespace

TEST(ExplorerListing, PagesByFifty)
{
    struct Case {
        int rows;
        std::int64_t storedPage;
        bool pager;
        std::int64_t first;
        std::int64_t shown;
        QString text;
        bool previous;
        bool next;
    };
    // 51 rows need a second page. A stored page of 7 is clamped to the last page, page 1, which
    // shows row 51 alone. The totals use a thousands separator and the range uses an en dash.
    const Case cases[] = {
        {50, 0, false, 1, 50, u"Showing 1\u201350 of 50"_qs, false, false},
        {51, 0, true, 1, 50, u"Showing 1\u201350 of 51"_qs, false, true},
        {51, 1, true, 51, 1, u"Showing 51\u201351 of 51"_qs, true, false},
        {51, 7, true, 51, 1, u"Showing 51\u201351 of 51"_qs, true, false},
        {1234, 0, true, 1, 50, u"Showing 1\u201350 of 1,234"_qs, false, true},
    };
    for (const Case &test : cases) {
        const ExplorerListing listing =
            listingOf(spreadChanges(test.rows), onPage(test.storedPage));
        SCOPED_TRACE(test.text.toStdString());
        EXPECT_EQ(listing.showsPager, test.pager);
        ASSERT_EQ(static_cast<std::int64_t>(listing.rows.size()), test.shown);
        // spreadChanges gives each row its own folder with a four-digit zero-padded index, so the
        // first row shown tells which page is displayed.
        EXPECT_EQ(listing.rows.front().identity(),
                  u"d:home/folder%1"_qs.arg(test.first - 1, 4, 10, QChar(u'0')));
        EXPECT_EQ(listing.paging.rangeText(), test.text);
        EXPECT_EQ(listing.paging.hasPrevious(), test.previous);
        EXPECT_EQ(listing.paging.hasNext(), test.next);
        // A paged listing has no "more" text; that text is used only by previews.
        EXPECT_TRUE(listing.moreText.isEmpty());
    }
}

TEST(ExplorerListing, PreviewShowsItsFirstRowsAndCountsTheRest)
{
    struct Case {
        const char *what;
        int rows;
        std::int64_t rowLimit;
        app::ExplorerMode mode;
        std::size_t shown;
        QString more;
    };
    // With a limit, only that many rows show and the rest are counted: 12 − 5 = 7 items in folders
    // mode, and none when all 5 fit. A limit of 0 acts as 1, so 3 rows leave 2 more.
    const Case cases[] = {
        {"folders", 12, 5, app::ExplorerMode::folders, 5, u"7 more items in Activity"_qs},
        {"files", 5, 5, app::ExplorerMode::files, 5, QString()},
        {"many files", 1234, 5, app::ExplorerMode::files, 5, u"1,229 more files in Activity"_qs},
        {"a limit below one", 3, 0, app::ExplorerMode::files, 1, u"2 more files in Activity"_qs},
    };
    for (const Case &test : cases) {
        const ExplorerListing listing =
            listingOf(spreadChanges(test.rows), onPage(3, test.mode), test.rowLimit);
        EXPECT_FALSE(listing.showsHeader) << test.what;
        EXPECT_FALSE(listing.showsPager) << test.what;
        EXPECT_EQ(listing.rows.size(), test.shown) << test.what;
        // The stored page 3 is ignored: a preview always starts at page 0.
        EXPECT_EQ(listing.paging.page, 0) << test.what;
        EXPECT_EQ(listing.moreText, test.more) << test.what;
    }
}

TEST(ExplorerListing, ListsFoldersBeforeFiles)
{
    const std::vector<history::FileChange> changes = {
        change(1, {}, u"small.txt"_qs, 1), change(2, {u"a"_qs}, u"x"_qs, 30),
        change(3, {}, u"big.txt"_qs, 500), change(4, {u"b"_qs}, u"y"_qs, -40),
        change(5, {u"c"_qs}, u"z"_qs, 20)};
    const ExplorerListing listing = listingOf(changes, {});
    std::vector<QString> identities;
    for (const ExplorerRow &row : listing.rows)
        identities.push_back(row.identity());
    // Folders b (−40), a (30) and c (20) are ordered by size regardless of sign, then files big
    // (500) before small (1). All folders come before any file.
    EXPECT_EQ(identities,
              (std::vector{u"d:home/b"_qs, u"d:home/a"_qs, u"d:home/c"_qs, u"f:3"_qs, u"f:1"_qs}));
    // The largest size in the list regardless of sign; here it comes from big.txt.
    EXPECT_EQ(listing.maxMagnitude, 500);
    EXPECT_EQ(listing.listName, u"Folders and files"_qs);
    EXPECT_FALSE(listing.showsFolderLine);
}

TEST(ExplorerListing, ChoosesTheEmptyMessage)
{
    app::ExplorerState freed;
    freed.direction = history::DirectionFilter::freed;
    app::ExplorerState searched;
    searched.search = u"nothing like it"_qs;
    app::ExplorerState blank;
    blank.search = u" \t "_qs;
    app::ExplorerState emptyFolder;
    emptyFolder.folder = history::FolderRef{{u"media"_qs}, {}};
    const QString noMatch = u"No changes match these filters."_qs;
    const std::vector<history::FileChange> grown = spreadChanges(2);
    struct Case {
        const char *what;
        std::vector<history::FileChange> changes;
        app::ExplorerState state;
        std::optional<QString> message;
    };
    // With no changes at all the caller's message is used whatever the filters are. Filters that
    // hide every change give the no-match message. A folder with nothing in it also uses the
    // caller's message. A blank search hides nothing.
    const Case cases[] = {
        {"no changes, filters or not", {}, freed, emptyMessage},
        {"a direction leaving nothing", grown, freed, noMatch},
        {"a search leaving nothing", grown, searched, noMatch},
        {"a folder without changes", grown, emptyFolder, emptyMessage},
        {"a blank search", grown, blank, std::nullopt},
    };
    for (const Case &test : cases) {
        const ExplorerListing listing = listingOf(test.changes, test.state);
        EXPECT_EQ(listing.emptyMessage, test.message) << test.what;
        // The rows are empty exactly when a message is chosen.
        EXPECT_EQ(listing.rows.empty(), test.message.has_value()) << test.what;
    }
}

TEST(ExplorerListing, FirstChangeDecidesWhetherTheListIsEstimated)
{
    std::vector<history::FileChange> changes = spreadChanges(2);
    changes[0].source = history::ChangeSource::estimated;
    EXPECT_TRUE(listingOf(changes, {}).isEstimate);
    EXPECT_EQ(listingOf(changes, {}).listName, u"Estimated files"_qs);
    // Only changes[0] is consulted: after the swap the estimated change is second, and the list is
    // no longer estimated.
    std::swap(changes[0], changes[1]);
    EXPECT_FALSE(listingOf(changes, {}).isEstimate);
    const ExplorerListing files = listingOf(changes, onPage(0, app::ExplorerMode::files));
    EXPECT_EQ(files.listName, u"Changed files"_qs);
    EXPECT_TRUE(files.showsFolderLine);
}
