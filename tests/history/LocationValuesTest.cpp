/*
 * Tests the history code's small value types: joining a tracked location's path, the stored words
 * for statuses and kinds, scope equality, splitting a volume reading's used space into parts, and
 * the capacity summary text. The split is a parameterized table. Each row gives a reading, file
 * and trash byte counts, and the whole breakdown it expects.
 */
#include "history/LocationKind.h"
#include "history/LocationScope.h"
#include "history/LocationStatus.h"
#include "history/TrackedLocation.h"
#include "history/UsedSpaceBreakdown.h"
#include "history/VolumeReading.h"

#include <gtest/gtest.h>

using namespace tallyro::history;

namespace {

TEST(LocationValues, JoinsPathsWithoutDoubledSlashes)
{
    TrackedLocation projects;
    projects.path = "/Volumes/Data/Projects";
    // Joining no components gives back the path as it is.
    EXPECT_EQ(projects.joinedPath({}), "/Volumes/Data/Projects");
    EXPECT_EQ(projects.joinedPath({"Work", "2025"}), "/Volumes/Data/Projects/Work/2025");
    TrackedLocation root;
    root.path = "/";
    // A root of "/" gets no extra slash, so "Users" joins to "/Users", not "//Users".
    EXPECT_EQ(root.joinedPath({"Users"}), "/Users");
}

TEST(LocationValues, StoredWordsAndScopes)
{
    EXPECT_EQ(storedWord(LocationStatus::needsAccess), "needsAccess");
    EXPECT_EQ(locationStatusFromStoredWord(u"disconnected"), LocationStatus::disconnected);
    // Words are matched exactly, so "Active" with a capital reads as no status.
    EXPECT_EQ(locationStatusFromStoredWord(u"Active"), std::nullopt);
    EXPECT_EQ(locationKindFromStoredWord(u"volume"), LocationKind::volume);
    EXPECT_EQ(locationKindFromStoredWord(u"drive"), std::nullopt);

    EXPECT_EQ(LocationScope::all(), LocationScope::all());
    EXPECT_EQ(LocationScope::location({"a"}), LocationScope::location({"a"}));
    EXPECT_NE(LocationScope::location({"a"}), LocationScope::location({"b"}));
    // A location scope, even one with an empty name, never equals the all scope.
    EXPECT_NE(LocationScope::all(), LocationScope::location({""}));
}

// Builds a reading from its byte counts. The used size of the volume is left empty unless given.
VolumeReading reading(std::int64_t total, std::int64_t free, std::int64_t available,
                      std::optional<std::int64_t> volumeUsed = std::nullopt)
{
    VolumeReading result;
    result.totalBytes = total;
    result.freeBytes = free;
    result.availableBytes = available;
    result.volumeUsedBytes = volumeUsed;
    return result;
}

struct Split {
    VolumeReading reading;
    std::int64_t files;
    std::int64_t trash;
    UsedSpaceBreakdown expected;
};

class UsedSpaceSplit : public testing::TestWithParam<Split> {};

// The other rows expect this: a volume's used bytes cap files and trash (450 used less 50 trash
// leaves 400 files, and the 150 over goes to other volumes); trash beyond the used space is capped
// (900 becomes 600); negative counts count as zero; free above total leaves nothing used.
TEST_P(UsedSpaceSplit, PartsAddUpToTheUsedSpace)
{
    const Split &split = GetParam();
    // With the first row, total 1000 less free 400 leaves 600 used. Available 450 over free gives
    // 50 purgeable. The 600 less 500 files and 50 trash leaves 50 not visible.
    EXPECT_EQ(UsedSpaceBreakdown::fromReading(split.reading, split.files, split.trash),
              split.expected);
}

// Expected: files, trash, notVisible, otherVolumes, purgeable, snapshots, total.
INSTANTIATE_TEST_SUITE_P(
    Table, UsedSpaceSplit,
    testing::Values(Split{reading(1000, 400, 450), 500, 50, {500, 50, 50, 0, 50, {}, 1000}},
                    Split{reading(1000, 400, 450, 450), 500, 50, {400, 50, 0, 150, 50, {}, 1000}},
                    Split{reading(1000, 400, 400), 100, 900, {0, 600, 0, 0, 0, {}, 1000}},
                    Split{reading(1000, 400, 390), -5, -5, {0, 0, 600, 0, 0, {}, 1000}},
                    Split{reading(1000, 1200, 1300), 10, 10, {0, 0, 0, 0, 0, {}, 1000}}));

TEST(LocationValues, CapacitySummary)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const std::int64_t gigabyte = 1'000'000'000;
    // Units step by 1000, so 1000 GB shows as 1.00 TB. The purgeable part is available less free.
    EXPECT_EQ(reading(1000 * gigabyte, 400 * gigabyte, 450 * gigabyte).capacitySummary(english),
              QString::fromUtf8("600.0 GB used of 1.00 TB · 400.0 GB free + 50.0 GB purgeable"));
    // Available below free adds no purgeable part, and 1000 bytes shows as 1 KB.
    EXPECT_EQ(reading(1000, 400, 390).capacitySummary(english),
              QString::fromUtf8("600 bytes used of 1 KB · 400 bytes free"));
    // A single byte is written in the singular.
    EXPECT_EQ(reading(1000, 400, 401).capacitySummary(english),
              QString::fromUtf8("600 bytes used of 1 KB · 400 bytes free + 1 byte purgeable"));
}

} // namespace
