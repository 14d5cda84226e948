/*
 * Tests ExampleHistory::todayChanges, which fills a builder with today's scripted changes spread
 * between the day's start and a given wall-clock time. The tests check that count, totals and ids
 * stay the same at any hour, including both daylight-saving days. They also check that everything
 * lands on midnight when no time has passed, and where chosen rows fall after ten hours. Other
 * checks cover the order of folders in the dependency batch and that only the last recording's
 * name follows the hour.
 */
#include "ExampleTestTimes.h"

#include "example/ExampleHistoryBuilder.h"
#include "example/ExampleLocations.h"
#include "example/ExampleTodayChanges.h"
#include "history/ChangeTotals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace tallyro::example;
using namespace tallyro::example::fixtures;
using tallyro::history::FileChange;
using tallyro::history::LocalDay;

namespace {

// Today's change count, the same at any hour.
constexpr std::size_t scriptedCount = 27'032;

struct Today {
    LocalDay day;
    ExampleHistory::Builder builder;
};

// Today's events as generated at a wall-clock time whose minute is already a multiple of 5.
Today generateAt(const QTimeZone &zone, int year, int month, int day, int hour, int minute)
{
    // A fresh builder with next id 1, as make starts with.
    Today today{localDay(year, month, day), {zone, {}, 1}};
    // Passing the day's start and now bounds the spread, so it covers the time actually gone, even
    // on 23- or 25-hour days.
    ExampleHistory::todayChanges(today.builder, today.day, today.day.startDate(zone),
                                 wallClock(zone, year, month, day, hour, minute));
    return today;
}

QString clockOf(const FileChange &change, const QTimeZone &zone)
{
    return change.observedAt.toTimeZone(zone).time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

TEST(ExampleTodayChangesTest, TotalsAreFixedAtAnyHour)
{
    struct Case {
        int month;
        int day;
        int hour;
        int minute;
    };
    // Just after midnight, ordinary hours, late evening, and both daylight-saving days.
    for (const Case &at : {Case{6, 10, 0, 0}, Case{6, 10, 0, 5}, Case{6, 10, 10, 0},
                           Case{6, 10, 23, 55}, Case{3, 8, 3, 10}, Case{11, 1, 23, 55}}) {
        SCOPED_TRACE(testing::Message() << at.month << "/" << at.day << " " << at.hour << ":"
                                        << at.minute);
        const Today today = generateAt(newYork(), 2026, at.month, at.day, at.hour, at.minute);
        const std::vector<FileChange> &changes = today.builder.changes;
        ASSERT_EQ(changes.size(), scriptedCount);
        const auto totals = tallyro::history::ChangeTotals::summing(changes);
        EXPECT_EQ(totals.added, 10'400'000'000);
        EXPECT_EQ(totals.freed, 2'400'000'000);
        // nextID ends one past the last id handed out.
        EXPECT_EQ(today.builder.nextID, static_cast<std::int64_t>(scriptedCount) + 1);
        EXPECT_EQ(changes.front().id, 1);
        EXPECT_EQ(changes.back().id, static_cast<std::int64_t>(scriptedCount));
        EXPECT_TRUE(std::all_of(changes.begin(), changes.end(), [&](const FileChange &change) {
            return change.day == today.day;
        }));
        EXPECT_EQ(std::count_if(changes.begin(), changes.end(),
                                [](const FileChange &change) {
                                    return change.locationID == ExampleHistory::driveLocation();
                                }),
                  7);
    }
}

TEST(ExampleTodayChangesTest, EverythingSitsAtMidnightRightAfterIt)
{
    // With zero hours gone, every fraction of them is zero, so each change lands on midnight.
    const Today today = generateAt(newYork(), 2026, 6, 10, 0, 0);
    for (const FileChange &change : today.builder.changes)
        ASSERT_EQ(clockOf(change, newYork()), QStringLiteral("00:00:00"));
    EXPECT_TRUE(today.builder.changes.back().name.text().startsWith(
        QStringLiteral("Screen Recording 2026-06-10 at 00.00.")));
}

TEST(ExampleTodayChangesTest, EventsSpreadOverTheHoursGone)
{
    const Today today = generateAt(newYork(), 2026, 6, 10, 10, 0);
    const std::vector<FileChange> &changes = today.builder.changes;
    // Row index and expected clock time of each fraction of the 10 hours gone.
    const std::vector<std::pair<std::size_t, const char *>> expected{
        {28, "02:00:00"}, {1, "03:30:00"},  {7, "04:30:00"},  {0, "05:30:00"},
        {6, "06:10:00"},  {2, "07:00:00"},  {3, "08:00:00"},  {20, "09:00:00"},
        {30, "09:30:00"}, {27'030, "05:30:00"}, {27'031, "10:00:00"}};
    for (const auto &[row, clock] : expected)
        EXPECT_EQ(clockOf(changes[row], newYork()), QString::fromLatin1(clock)) << row;
    EXPECT_EQ(changes[2].name, QStringLiteral("A001_C014_0610XY.braw"));
    EXPECT_EQ(changes[2].folder.back(), QStringLiteral("2026-06-10 A-cam"));
}

TEST(ExampleTodayChangesTest, DependencyBatchWalksPackagesAndSubfolders)
{
    const Today today = generateAt(newYork(), 2026, 6, 10, 10, 0);
    const std::vector<FileChange> &changes = today.builder.changes;
    const auto folderOfPass = [&](std::size_t pass) {
        // From row 30 each pass removes one file and adds another in the same folder, at rows 30 +
        // 2p and 31 + 2p, so pass 7 uses rows 44 and 45.
        const FileChange &removed = changes[30 + 2 * pass];
        const FileChange &added = changes[31 + 2 * pass];
        EXPECT_EQ(removed.action, tallyro::history::ChangeAction::removed);
        EXPECT_EQ(added.action, tallyro::history::ChangeAction::added);
        EXPECT_EQ(removed.folder, added.folder);
        EXPECT_NE(removed.name, added.name);
        return QStringList(removed.folder.begin(), removed.folder.end()).join(QLatin1Char('/'));
    };
    EXPECT_EQ(folderOfPass(0), QStringLiteral("Developer/atlas-web/node_modules/react/dist"));
    EXPECT_EQ(folderOfPass(7), QStringLiteral("Developer/atlas-web/node_modules/vite/lib"));
    EXPECT_EQ(folderOfPass(28),
              QStringLiteral("Developer/atlas-web/node_modules/picocolors/dist"));
    EXPECT_EQ(folderOfPass(34),
              QStringLiteral("Developer/atlas-web/node_modules/@babel/core/dist"));
    // A package can come back under another subfolder, as react does with dist at pass 0 and lib
    // at pass 40.
    EXPECT_EQ(folderOfPass(40), QStringLiteral("Developer/atlas-web/node_modules/react/lib"));
}

TEST(ExampleTodayChangesTest, DrawnNamesAndSizesDoNotDependOnTheHour)
{
    const Today morning = generateAt(newYork(), 2026, 6, 10, 7, 15);
    const Today evening = generateAt(newYork(), 2026, 6, 10, 21, 40);
    const auto &first = morning.builder.changes;
    const auto &second = evening.builder.changes;
    ASSERT_EQ(first.size(), second.size());
    // The last row is left out, because its name carries the hour.
    for (std::size_t row = 0; row + 1 < first.size(); ++row) {
        ASSERT_EQ(first[row].name, second[row].name) << row;
        ASSERT_EQ(first[row].folder, second[row].folder) << row;
        ASSERT_EQ(first[row].byteDelta, second[row].byteDelta) << row;
    }
    // Only the last row's name follows the hour; its size doesn't.
    EXPECT_EQ(first.back().byteDelta, second.back().byteDelta);
    EXPECT_TRUE(first.back().name.text().contains(QStringLiteral(" at 07.15.")));
    EXPECT_TRUE(second.back().name.text().contains(QStringLiteral(" at 21.40.")));
}
