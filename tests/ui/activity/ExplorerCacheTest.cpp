/*
 * Checks that ExplorerCache runs its compute step only when the lookup key changes, and that
 * ExplorerOutput::compute fills only the fields of the chosen mode. CountingCache pairs a cache
 * with a fixed list of changes and counts how often the compute lambda runs, so each test reads
 * the cache's hits and misses from that count. A key joins an ExplorerDataKey (day, scope,
 * revision, estimated flag) with an ExplorerState (page, search, folder, mode).
 */
#include "ActivityFixtures.h"
#include "ui/activity/ExplorerCache.h"

#include <gtest/gtest.h>

using namespace tallyro;
using namespace tallyro::ui;
using namespace tallyro::ui::testing;

namespace {

// One cache per test case, so a count never carries over from an earlier lookup.
struct CountingCache {
    ExplorerCache cache;
    std::vector<history::FileChange> changes = spreadChanges(3);
    int computations = 0;

    const ExplorerOutput &output(const ExplorerCache::Key &key)
    {
        // The lambda is handed to the cache and runs only on a miss; a hit returns the stored
        // output and leaves computations unchanged.
        return cache.output(key, [&] {
            ++computations;
            return ExplorerOutput::compute(changes, key.state);
        });
    }
};

// Only the revision and the estimated flag vary; the day and the all-locations scope stay fixed so
// they never cause a miss.
ExplorerDataKey dataKey(std::uint64_t revision, bool estimated = false)
{
    return {{history::LocalDay{2025, 3, 7}, history::LocationScope::all(), revision}, estimated};
}

} // namespace

TEST(ExplorerCache, ComputesOncePerKey)
{
    struct Case {
        const char *what;
        ExplorerCache::Key second;
        int computations;
    };
    const ExplorerCache::Key first{dataKey(1), {}};
    app::ExplorerState paged;
    paged.page = 1;
    app::ExplorerState searched;
    searched.search = u"x"_qs;
    const Case cases[] = {
        {"the same key", first, 1},
        {"new changes or estimates of the same day", {dataKey(2), {}}, 2},
        {"the estimated list of the same revision", {dataKey(1, true), {}}, 2},
        {"another page", {dataKey(1), paged}, 2},
        {"another search", {dataKey(1), searched}, 2},
    };
    // Each case looks up the same first key and then its own second key, so two computations mean
    // the second key counted as different.
    for (const Case &test : cases) {
        CountingCache counting;
        counting.output(first);
        counting.output(test.second);
        EXPECT_EQ(counting.computations, test.computations) << test.what;
    }
}

TEST(ExplorerCache, FirstLookupComputesEvenForNoChanges)
{
    CountingCache counting;
    counting.changes.clear();
    // An empty list still computes on the first lookup, giving no folders and zeroed totals rather
    // than a missing entry.
    const ExplorerOutput &output = counting.output({dataKey(0), {}});
    EXPECT_EQ(counting.computations, 1);
    EXPECT_TRUE(output.level.folders.empty());
    EXPECT_EQ(output.level.totals, history::ChangeTotals{});
}

TEST(ExplorerCache, HoldsOneEntryOnly)
{
    CountingCache counting;
    app::ExplorerState second;
    second.page = 1;
    // Looking up key A, then B, then A again costs three computations, so B's entry has replaced
    // A's.
    counting.output({dataKey(1), {}});
    counting.output({dataKey(1), second});
    counting.output({dataKey(1), {}});
    EXPECT_EQ(counting.computations, 3);
}

TEST(ExplorerOutput, FillsOnlyTheFieldsOfItsMode)
{
    std::vector<history::FileChange> changes = {
        change(1, {u"a"_qs, u"b"_qs}, u"deep.txt"_qs, 50),
        change(2, {u"a"_qs}, u"near.txt"_qs, -20),
        change(3, {u"a"_qs}, u"other-location.txt"_qs, 10, u"media"_qs),
        change(4, {}, u"top.txt"_qs, 5),
    };
    app::ExplorerState state;
    state.folder = history::FolderRef{{u"home"_qs}, {u"a"_qs}};
    // In folders mode inside home/a, a/b appears as one subfolder and change 2 as the one file
    // directly in a; change 3 is in another location and change 4 sits above a.
    const ExplorerOutput folders = ExplorerOutput::compute(changes, state);
    ASSERT_EQ(folders.level.folders.size(), 1u);
    EXPECT_EQ(folders.level.folders[0].ref.components, (std::vector{u"a"_qs, u"b"_qs}));
    ASSERT_EQ(folders.level.files.size(), 1u);
    EXPECT_EQ(folders.level.files[0]->id, 2);
    EXPECT_TRUE(folders.files.empty());
    EXPECT_EQ(folders.filteredTotals, history::ChangeTotals{});

    state.mode = app::ExplorerMode::files;
    const ExplorerOutput files = ExplorerOutput::compute(changes, state);
    EXPECT_TRUE(files.level.folders.empty());
    EXPECT_TRUE(files.level.files.empty());
    ASSERT_EQ(files.files.size(), 2u);
    EXPECT_EQ(files.files[0]->id, 1);
    EXPECT_EQ(files.files[1]->id, 2);
    // Files mode lists both changes under a; the totals hold 50 from deep.txt, 20 from near.txt's
    // −20, and 2 for the count.
    EXPECT_EQ(files.filteredTotals, (history::ChangeTotals{50, 20, 2}));

    state.folder.reset();
    // A search of only spaces counts as no search, so with the folder cleared all four changes are
    // listed.
    state.search = u"   "_qs;
    EXPECT_EQ(ExplorerOutput::compute(changes, state).files.size(), 4u);
}
