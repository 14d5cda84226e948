/*
 * Checks EstimateCollector, which turns scanned file entries into per-day estimate rows for a
 * window of days in a time zone. Entries go in through addEstimateBatch and come out through
 * takeRows. The tests show which entries count, which stand alone as a named row and which roll up
 * under a folder, and how the limit on standalone rows is applied.
 */
#include "history/EstimateCollector.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>
#include <limits>
#include <tuple>

using namespace tallyro::history;

namespace {

// Days are cut at local midnight of the system zone, and the helpers and the collector share it so
// their days agree.
const QTimeZone zone = QTimeZone::systemTimeZone();
const LocalDay firstDay{2025, 3, 1};
const LocalDay lastDay{2025, 3, 5};

double startOf(LocalDay day)
{
    // Fractional seconds since the epoch, the unit of the entries' third field.
    return day.startDate(zone).toMSecsSinceEpoch() / 1000.0;
}

// Noon of the day, well inside it.
double during(LocalDay day)
{
    return startOf(day) + 12 * 3600;
}

std::vector<EstimateRow> collect(const std::vector<ScanEntry> &entries)
{
    // The window covers 1 to 5 March 2025.
    EstimateCollector collector({firstDay, lastDay}, zone);
    collector.addEstimateBatch(entries);
    return collector.takeRows();
}

std::vector<EstimateRow> sorted(std::vector<EstimateRow> rows)
{
    // Tests compare rows independently of the order takeRows returns them in, sorting both sides
    // by day, folder and name.
    std::sort(rows.begin(), rows.end(), [](const EstimateRow &left, const EstimateRow &right) {
        return std::tie(left.day, left.folder, left.name)
            < std::tie(right.day, right.folder, right.name);
    });
    return rows;
}

TEST(EstimateCollectorTest, LargeFilesStandAloneAndSmallerOnesRollUpByDayAndTopFolder)
{
    const LocalDay second{2025, 3, 2};
    const std::vector<EstimateRow> rows = collect({
        {"Movies/big.mov", 10'000'000, during(firstDay)},
        {"Users/Shared/Music/Old/a.mp3", 5, during(firstDay)},
        {"Users/Shared/Music/Old/b.mp3", 7, during(firstDay)},
        {"Tool.app/Contents/tool", 3, during(firstDay)},
        {"Tool.app/Info.plist", 4, during(firstDay)},
        {"Tool.app/Info.plist2", 4, during(second)},
        {"r1.txt", 1, during(second)},
        {"r2.txt", 2, during(second)},
        {"deep/er/still/deeper/one.txt", 9'999'999, during(second)},
    });
    // The two files of about ten million bytes stay as named rows, keeping their full folder. The
    // rest group by day and folder with an empty name, the folder being cut to three components or
    // at a .app component (Users/Shared/Music, Tool.app). The last field stops at two components
    // (Users/Shared, deep/er). Root files group under an empty folder: 1 + 2 = 3 bytes in 2 files.
    // Info.plist2, alone in its group on the second day, shows as that file.
    EXPECT_EQ(sorted(rows), sorted({
                                {firstDay, "Movies", "big.mov", 10'000'000, 1, "Movies"},
                                {firstDay, "Users/Shared/Music", "", 12, 2, "Users/Shared"},
                                {firstDay, "Tool.app", "", 7, 2, "Tool.app"},
                                {second, "Tool.app", "Info.plist2", 4, 1, "Tool.app"},
                                {second, "", "", 3, 2, ""},
                                {second, "deep/er/still/deeper", "one.txt", 9'999'999, 1,
                                 "deep/er"},
                            }));
    // Unsorted, the rows start with the 10'000'000-byte file, the largest row.
    EXPECT_EQ(rows.front().name, "big.mov");
}

TEST(EstimateCollectorTest, OnlyFilesWithBytesCreatedInsideTheWindowCount)
{
    // The window ends at the start of the day after lastDay, and that instant is outside it.
    const double windowEnd = startOf(lastDay.addingDays(1, zone));
    const std::vector<EstimateRow> rows = collect({
        {"at-start", 1, startOf(firstDay)},
        {"just-before", 1, startOf(firstDay) - 0.001},
        {"at-end", 1, windowEnd},
        {"just-before-end", 2, windowEnd - 0.001},
        {"empty", 0, during(firstDay)},
        {"no-birth-time", 1, std::numeric_limits<double>::quiet_NaN()},
    });
    // at-start counts and at-end does not, so the start is inclusive and the end exclusive.
    // Zero-byte and NaN-time entries are dropped, and just-before-end lands on lastDay.
    EXPECT_EQ(sorted(rows), sorted({
                                {firstDay, "", "at-start", 1, 1, ""},
                                {lastDay, "", "just-before-end", 2, 1, ""},
                            }));
}

// With more than 2000 large files the smallest ones join their groups; between equal
// sizes the one the walk found later is grouped.
TEST(EstimateCollectorTest, BeyondTwoThousandLargeFilesTheSmallestJoinTheirGroups)
{
    // In the first pass all 2001 large files are equal, so the tie goes against the last one
    // found, f2000; in the second pass only f0 has the smaller size.
    for (const bool smallestFirst : {false, true}) {
        std::vector<ScanEntry> entries{{"big/small", 5, during(firstDay)}};
        for (int index = 0; index <= 2000; ++index) {
            const bool smallest = index == (smallestFirst ? 0 : 2000);
            entries.push_back({"big/f" + QByteArray::number(index),
                               smallest || !smallestFirst ? 10'000'000 : 20'000'000,
                               during(firstDay)});
        }
        const std::vector<EstimateRow> rows = collect(entries);
        // 2000 standalone files plus one group row.
        ASSERT_EQ(rows.size(), 2001u);
        const QByteArray grouped = smallestFirst ? "f0" : "f2000";
        for (std::size_t index = 0; index < 2000; ++index)
            EXPECT_NE(rows[index].name, grouped);
        // The grouped file joins big/small in its folder's group: 10'000'000 + 5 bytes over 2
        // files, placed last.
        EXPECT_EQ(rows.back(), (EstimateRow{firstDay, "big", "", 10'000'005, 2, "big"}));
    }
}

} // namespace
