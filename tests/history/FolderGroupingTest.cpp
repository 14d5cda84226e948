/*
 * Tests the helpers in FolderGrouping. folderKey cuts a folder path to a depth and stops after a
 * package folder. folderSummaries groups changes by key and ranks them by net change, with
 * rankFolderSummaries and componentsPrecede deciding ties. filterChanges selects by direction and
 * search text, makeExplorerLevel builds one level of a folder explorer, and sortFiles orders the
 * files below a folder. change() sets only id, location, folder, name and delta, and idsOf and
 * componentsOf reduce results to vectors that compare easily.
 */
#include "history/FolderGrouping.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace tallyro::history;

namespace {

using Components = std::vector<QString>;

// The default location of change(); a few tests add a second location to check grouping and order
// across locations.
const LocationID home{"home"};

// Fields other than those five keep their defaults; tests that sort by time set observedAt
// afterwards.
FileChange change(std::int64_t id, Components folder, QString name, std::int64_t delta,
                  LocationID location = home)
{
    FileChange result;
    result.id = id;
    result.locationID = std::move(location);
    result.folder = std::move(folder);
    result.name = std::move(name);
    result.byteDelta = delta;
    return result;
}

std::vector<std::int64_t> idsOf(const std::vector<FileChange> &changes)
{
    std::vector<std::int64_t> ids;
    for (const FileChange &each : changes)
        ids.push_back(each.id);
    return ids;
}

std::vector<std::int64_t> idsOf(const ChangeRefs &changes)
{
    std::vector<std::int64_t> ids;
    for (const FileChange *each : changes)
        ids.push_back(each->id);
    return ids;
}

std::vector<Components> componentsOf(const std::vector<FolderSummary> &summaries)
{
    std::vector<Components> result;
    for (const FolderSummary &summary : summaries)
        result.push_back(summary.ref.components);
    return result;
}

// At depth 3, Applications/Big.app/Contents stops at Big.app because ".app" marks a package. A
// depth above the path length keeps the whole path, and depth 0 gives an empty key for the
// location itself. Extensions match regardless of case ("Xcode.APP"), while a name that is only an
// extension or ends in a dot is no package, and neither is an empty path.
TEST(FolderGrouping, KeysStopAfterAPackage)
{
    const Components project{"Projects", "Atlas.xcodeproj", "project.xcworkspace"};
    EXPECT_EQ(folderKey(project, home, 2).components,
              (Components{"Projects", "Atlas.xcodeproj"}));
    EXPECT_EQ(folderKey({"Applications", "Big.app", "Contents"}, home, 3).components,
              (Components{"Applications", "Big.app"}));
    EXPECT_EQ(folderKey({"a"}, home, 2).components, Components{"a"});
    EXPECT_EQ(folderKey({"a", "b"}, home, 0), (FolderRef{home, {}}));
    EXPECT_TRUE(isPackagePath({"Pictures", "Library.Photoslibrary"}));
    EXPECT_TRUE(isPackagePath({"Xcode.APP"}));
    EXPECT_FALSE(isPackagePath({".app"}));
    EXPECT_FALSE(isPackagePath({"notes."}));
    EXPECT_FALSE(isPackagePath({}));
    EXPECT_EQ(packageExtensions().size(), 23U);
}

// C nets 10 - 10 = 0 and is dropped. B (-30) ranks above A (+10) by size of net change, whatever
// its sign. B's totals read as 0 added, 30 freed, 1 change. The third argument caps the list, so
// two summaries become one.
TEST(FolderGrouping, RanksByNetChangeAndDropsNetZero)
{
    const auto summaries = folderSummaries(
        {change(1, {"A"}, "x", 10), change(2, {"B"}, "y", -30), change(3, {"C"}, "z", 10),
         change(4, {"C"}, "w", -10)},
        2);
    EXPECT_EQ(componentsOf(summaries), (std::vector<Components>{{"B"}, {"A"}}));
    EXPECT_EQ(summaries.front().totals, (ChangeTotals{0, 30, 1}));
    const std::vector<FileChange> two{change(1, {"A"}, "x", 10), change(2, {"B"}, "y", -30)};
    EXPECT_EQ(folderSummaries(two, 2, 1).size(), 1U);
}

// With depth 2, {a,b,c} is keyed as {a,b}, so home {a,b} is 2 + 4 = 6 over 2 changes. Change 7
// joins change 1 under {a} (1 + 64 = 65) even though other changes come between them. X.app/y/z
// stops at X.app (16 + 32 = 48). The same path in another location stays a separate group, and the
// tie at 6 puts "home" before "other".
TEST(FolderGrouping, ChangesFollowingEachOtherGroupByTheirOwnKeys)
{
    const LocationID other{"other"};
    const std::vector<FileChange> changes{
        change(1, {"a"}, "f", 1),           change(2, {"a", "b"}, "f", 2),
        change(3, {"a", "b", "c"}, "f", 4), change(4, {"a", "b"}, "f", 8, other),
        change(5, {"X.app"}, "f", 16),      change(6, {"X.app", "y", "z"}, "f", 32),
        change(7, {"a"}, "f", 64),          change(8, {}, "f", 128),
        change(9, {"z"}, "f", 6, other),
    };
    const std::vector<FolderSummary> expected{
        {{home, {}}, {128, 0, 1}},         {{home, {"a"}}, {65, 0, 2}},
        {{home, {"X.app"}}, {48, 0, 2}},   {{other, {"a", "b"}}, {8, 0, 1}},
        {{home, {"a", "b"}}, {6, 0, 2}},   {{other, {"z"}}, {6, 0, 1}},
    };
    EXPECT_EQ(folderSummaries(changes, 2), expected);
    EXPECT_EQ(folderSummaries(changes, 2, 3),
              (std::vector<FolderSummary>{expected.begin(), expected.begin() + 3}));
}

// All four have a net change of 5, {a} by freeing it. "alpha" sorts before "home", so its folder
// leads. Within home, {a} comes before {a,b}, which comes before {b}: a prefix precedes anything
// longer.
TEST(FolderGrouping, EqualNetChangesOrderByLocationThenComponents)
{
    const LocationID other{"alpha"};
    const auto ranked = rankFolderSummaries({
        {{home, {"b"}}, {5, 0, 1}},
        {{home, {"a", "b"}}, {5, 0, 1}},
        {{home, {"a"}}, {0, 5, 1}},
        {{other, {"z"}}, {5, 0, 1}},
    });
    ASSERT_EQ(ranked.size(), 4U);
    EXPECT_EQ(ranked[0].ref, (FolderRef{other, {"z"}}));
    EXPECT_EQ(componentsOf({ranked.begin() + 1, ranked.end()}),
              (std::vector<Components>{{"a"}, {"a", "b"}, {"b"}}));
}

TEST(FolderGrouping, ComponentsCompareByCodePointsAndNeverCollapse)
{
    // U+FF01 comes before U+1F600, although its UTF-16 unit is above the surrogates.
    EXPECT_TRUE(componentsPrecede({QString::fromUtf8("\xEF\xBC\x81")},
                                  {QString::fromUtf8("\xF0\x9F\x98\x80")}));
    // Upper-case "B" (0x42) precedes "a" (0x61), so case is not folded.
    EXPECT_TRUE(componentsPrecede({"B"}, {"a"}));
    EXPECT_TRUE(componentsPrecede({"a"}, {"a", "b"}));
    EXPECT_FALSE(componentsPrecede({"a"}, {"a"}));
    // Composed and decomposed spellings, and case variants, stay separate folders.
    const QString composed = QString::fromUtf8("caf\xC3\xA9");
    const QString decomposed = QString::fromUtf8("cafe\xCC\x81");
    // Four spellings, four summaries: no normalisation or case folding merges them.
    const auto summaries = folderSummaries(
        {change(1, {composed}, "x", 1), change(2, {decomposed}, "y", 2),
         change(3, {"Cafe"}, "z", 3), change(4, {"cafe"}, "w", 4)},
        1);
    EXPECT_EQ(summaries.size(), 4U);
}

// Search text is trimmed, and whitespace alone filters nothing. added keeps positive deltas and
// freed keeps negative ones, so the zero change 3 appears only under all. Matching ignores case
// and also looks at folder names ("Reports" for id 2). "resume" matches "Résumé", so accents are
// ignored too, and direction and search combine.
TEST(FolderGrouping, FiltersByDirectionAndSearch)
{
    const std::vector<FileChange> changes{
        change(1, {}, "report-final.pdf", 10), change(2, {"Reports", "2025"}, "q1.xlsx", -5),
        change(3, {"Music"}, "song.mp3", 0),
        change(4, {"Docs"}, QString::fromUtf8("R\xC3\xA9sum\xC3\xA9.pdf"), 7)};
    EXPECT_EQ(idsOf(filterChanges(changes, DirectionFilter::all, "   \n")),
              (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(idsOf(filterChanges(changes, DirectionFilter::added, " ")),
              (std::vector<std::int64_t>{1, 4}));
    EXPECT_EQ(idsOf(filterChanges(changes, DirectionFilter::freed, "")),
              std::vector<std::int64_t>{2});
    EXPECT_EQ(idsOf(filterChanges(changes, DirectionFilter::all, " REPORT ")),
              (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(idsOf(filterChanges(changes, DirectionFilter::all, "resume")),
              std::vector<std::int64_t>{4});
    EXPECT_EQ(idsOf(filterChanges(changes, DirectionFilter::added, "report")),
              std::vector<std::int64_t>{1});
}

// At the top level only root.txt is a direct file. Folder A totals both A and A/B: 30 added, 20
// freed, 2 changes. The level's totals are 35, 20 and 3, and maximumMagnitude is 50, which is A's
// 30 + 20. Inside A, the entries are a.txt (20) and A/B (30), so it gives 30. A folder of an
// unknown location yields empty totals.
TEST(FolderGrouping, ExplorerLevels)
{
    const std::vector<FileChange> changes{change(1, {}, "root.txt", 5),
                                          change(2, {"A"}, "a.txt", -20),
                                          change(3, {"A", "B"}, "b.txt", 30)};
    const ExplorerLevel top = makeExplorerLevel(changes, std::nullopt);
    EXPECT_EQ(idsOf(top.files), std::vector<std::int64_t>{1});
    ASSERT_EQ(top.folders.size(), 1U);
    EXPECT_EQ(top.folders[0], (FolderSummary{{home, {"A"}}, {30, 20, 2}}));
    EXPECT_EQ(top.totals, (ChangeTotals{35, 20, 3}));
    EXPECT_EQ(top.maximumMagnitude(), 50);

    const ExplorerLevel inA = makeExplorerLevel(changes, FolderRef{home, {"A"}});
    EXPECT_EQ(idsOf(inA.files), std::vector<std::int64_t>{2});
    ASSERT_EQ(inA.folders.size(), 1U);
    EXPECT_EQ(inA.folders[0].ref, (FolderRef{home, {"A", "B"}}));
    EXPECT_EQ(inA.maximumMagnitude(), 30);
    EXPECT_EQ(makeExplorerLevel(changes, FolderRef{LocationID{"other"}, {"A"}}).totals,
              ChangeTotals{});
    EXPECT_EQ(ExplorerLevel{}.maximumMagnitude(), 0);
}

// busy nets zero (+50 - 50) yet leads with 100 bytes of activity, ahead of files (8) and quiet
// (5), so explorer folders keep net-zero groups that folderSummaries drops. Files order by size of
// change: large and same tie at 9 with id 6 first, then small at 3.
TEST(FolderGrouping, ExplorerFoldersOrderByActivity)
{
    const std::vector<FileChange> changes{
        change(1, {"quiet"}, "q", 5),    change(2, {"busy"}, "in", 50),
        change(3, {"busy"}, "out", -50), change(4, {"files"}, "big", -8),
        change(5, {}, "small", 3),       change(6, {}, "large", -9),
        change(7, {}, "same", 9)};
    const ExplorerLevel level = makeExplorerLevel(changes, std::nullopt);
    EXPECT_EQ(componentsOf(level.folders),
              (std::vector<Components>{{"busy"}, {"files"}, {"quiet"}}));
    EXPECT_EQ(idsOf(level.files), (std::vector<std::int64_t>{6, 7, 5}));
}

TEST(FolderGrouping, SortsFilesBelowAFolder)
{
    const QDateTime noon(QDate(2025, 3, 7), QTime(12, 0), QTimeZone::utc());
    std::vector<FileChange> changes{change(4, {"A"}, "File 10", 1),
                                    change(3, {"A", "B"}, "File 2", -7),
                                    change(2, {"A"}, "file 2", 4), change(1, {"C"}, "a", 100)};
    changes[0].observedAt = noon;
    changes[1].observedAt = noon.addSecs(60);
    changes[2].observedAt = noon;
    changes[3].observedAt = noon;
    const FolderRef folderA{home, {"A"}};
    // Name order ignores case and compares numbers by value, so "file 2" and "File 2" come before
    // "File 10"; their tie gives id 2 first. File 3 in A/B counts as below A, while C's file does
    // not.
    EXPECT_EQ(idsOf(sortFiles(changes, folderA, FileSort::name)),
              (std::vector<std::int64_t>{2, 3, 4}));
    // Change 3 is a minute later and comes first; 2 and 4 tie at noon.
    EXPECT_EQ(idsOf(sortFiles(changes, folderA, FileSort::newest)),
              (std::vector<std::int64_t>{3, 2, 4}));
    EXPECT_EQ(idsOf(sortFiles(changes, folderA, FileSort::largest)),
              (std::vector<std::int64_t>{3, 2, 4}));
    // With no folder, every change takes part and the 100-byte change leads.
    EXPECT_EQ(idsOf(sortFiles(changes, std::nullopt, FileSort::largest)),
              (std::vector<std::int64_t>{1, 3, 2, 4}));
}

} // namespace
