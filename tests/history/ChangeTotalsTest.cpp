/*
 * Checks the totals summed over file changes and the value rules of FileChange itself: identity,
 * display names and the words stored for its enums. The change helper builds changes that differ
 * only in id, byte delta and file count, the fields these tests read.
 */
#include "history/ChangeTotals.h"
#include "history/DirectionFilter.h"
#include "history/FileChange.h"

#include <gtest/gtest.h>

#include <QSet>

#include <limits>

using namespace tallyro::history;

namespace {

// fileCount defaults to one, a single file's change.
FileChange change(std::int64_t id, std::int64_t delta, std::int64_t fileCount = 1)
{
    FileChange result;
    result.id = id;
    result.byteDelta = delta;
    result.fileCount = fileCount;
    return result;
}

TEST(ChangeTotals, SumsByTheRuleOfSigns)
{
    const ChangeTotals totals = ChangeTotals::summing(
        {change(1, 500), change(2, -200), change(3, 0), change(4, 1, 3)});
    // Positive deltas add to the first field and negative ones add their magnitude to the second:
    // 500 + 1 = 501 and 200. The zero delta adds to neither, yet file counts sum over all four
    // changes: 1 + 1 + 1 + 3 = 6.
    EXPECT_EQ(totals, (ChangeTotals{501, 200, 6}));
}

TEST(ChangeTotals, SaturatesInsteadOfWrapping)
{
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    constexpr auto smallest = std::numeric_limits<std::int64_t>::min();
    const ChangeTotals totals = ChangeTotals::summing(
        {change(1, largest), change(2, 1), change(3, smallest), change(4, -1)});
    // largest + 1 stays at largest, and the magnitudes of smallest and -1 also clamp to largest
    // instead of overflowing; the count of 4 is unaffected.
    EXPECT_EQ(totals, (ChangeTotals{largest, largest, 4}));
    ChangeTotals sum{largest - 1, 5, largest};
    // += clamps each field on its own: largest - 1 + 10 and largest + 10 both stop at largest,
    // while 5 + 10 = 15.
    sum += ChangeTotals{10, 10, 10};
    EXPECT_EQ(sum, (ChangeTotals{largest, 15, largest}));
    // net is added minus removed: 0 - largest.
    EXPECT_EQ((ChangeTotals{0, largest, 0}.net()), -largest);
}

TEST(FileChange, IdentityIsTheIdAlone)
{
    // Equality and qHash read only the id, so a set keeps one of two changes with the same id even
    // when their deltas differ.
    EXPECT_EQ(change(7, 10), change(7, 99));
    EXPECT_EQ(qHash(change(7, 10)), qHash(change(7, 99)));
    EXPECT_NE(change(7, 10), change(8, 10));
    EXPECT_EQ((QSet<FileChange>{change(7, 10), change(7, 99)}.size()), 1);
}

TEST(FileChange, DisplayNames)
{
    FileChange single = change(1, 5);
    single.name = "a.txt";
    EXPECT_EQ(single.displayName(), "a.txt");
    // With more than one file, the stored name is ignored and the count is worded instead.
    single.fileCount = 3;
    EXPECT_EQ(single.displayName(), "3 smaller files");
    FileChange nameless = change(2, 5);
    EXPECT_EQ(nameless.displayName(), "1 smaller file");
    // Zero takes the plural, and 1234 is grouped as 1,234.
    nameless.fileCount = 0;
    EXPECT_EQ(nameless.displayName(), "0 smaller files");
    nameless.fileCount = 1234;
    EXPECT_EQ(nameless.displayName(), "1,234 smaller files");
}

TEST(FileChange, StoredWords)
{
    EXPECT_EQ(storedWord(ChangeSource::estimated), "estimated");
    EXPECT_EQ(changeSourceFromStoredWord(u"measured"), ChangeSource::measured);
    EXPECT_EQ(changeActionFromStoredWord(u"shrank"), ChangeAction::shrank);
    // Parsing is case-sensitive: a capitalised word gives no action.
    EXPECT_EQ(changeActionFromStoredWord(u"Grew"), std::nullopt);
    EXPECT_EQ(directionFilterFromStoredWord(u"freed"), DirectionFilter::freed);
    // Every action must survive a round trip through its stored word.
    for (const ChangeAction action : allChangeActions)
        EXPECT_EQ(changeActionFromStoredWord(storedWord(action)), action);
}

} // namespace
