/*
 * Tests ExampleHistorySource as ExampleHistory::make builds it, through both its future-returning
 * queries and its direct accessors. The suite builds two sources once, with and without estimates,
 * at 16:20 on 2026-06-10 in New York, and the tests only read them. The tests check that futures
 * come back already finished and that changes filter by day and location. They also check that
 * period queries run by day and agree with the stored totals, that contributors are ranked and
 * capped, and how estimates are served by range and by starting day.
 */
#include "ExampleTestTimes.h"

#include "example/ExampleHistory.h"
#include "example/ExampleHistorySource.h"
#include "example/ExampleLocations.h"
#include "history/ChangeTotals.h"

#include <gtest/gtest.h>

#include <QFuture>

#include <algorithm>

using namespace tallyro::example;
using namespace tallyro::example::fixtures;
using tallyro::history::DayRange;
using tallyro::history::FileChange;
using tallyro::history::LocalDay;

namespace {

// Built once: every test here only reads.
class ExampleHistorySourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Both sources share one now, so they differ only in the estimates flag.
        const QDateTime now = wallClock(newYork(), 2026, 6, 10, 16, 20);
        withEstimates = new ExampleHistorySource(ExampleHistory::make(now, newYork(), true));
        withoutEstimates =
            new ExampleHistorySource(ExampleHistory::make(now, newYork(), false));
    }

    static void TearDownTestSuite()
    {
        // Frees what SetUpTestSuite allocated once the last test of the suite has run.
        delete withEstimates;
        delete withoutEstimates;
    }

    // Turns an offset into a past New York day: daysBack(0) is 2026-06-10 and daysBack(89) is
    // 2026-03-13, the oldest of the 90 days.
    static LocalDay daysBack(int offset) { return today.addingDays(-offset, newYork()); }

    static inline ExampleHistorySource *withEstimates = nullptr;
    static inline ExampleHistorySource *withoutEstimates = nullptr;
    // Must be the date of SetUpTestSuite's now, since tests compare snapshot.today and stored days
    // against it.
    static inline const LocalDay today{2026, 6, 10};
};

template <typename T>
T readyResult(QFuture<T> future)
{
    // Checking isFinished first makes a pending future fail here, because result() would block
    // until it finished.
    EXPECT_TRUE(future.isFinished());
    return future.result();
}

// Keeps the ids in order, so two change lists compare in one assertion.
std::vector<std::int64_t> idsOf(const std::vector<FileChange> &changes)
{
    std::vector<std::int64_t> ids;
    for (const FileChange &change : changes)
        ids.push_back(change.id);
    return ids;
}

} // namespace

TEST_F(ExampleHistorySourceTest, AnswersEveryQuestionAtOnce)
{
    ExampleHistorySource &source = *withEstimates;
    EXPECT_TRUE(source.isExample());
    // Whatever today is asked for, the example keeps its own.
    EXPECT_EQ(readyResult(source.snapshot(localDay(2030, 1, 1))).today, today);
    // 27,032 is today's scripted count, taken over both locations because std::nullopt sets no
    // location filter.
    EXPECT_EQ(readyResult(source.changes(today, std::nullopt)).size(), 27'032u);
    const DayRange all{daysBack(89), today};
    EXPECT_FALSE(readyResult(source.periodContributors(all, std::nullopt, 5)).empty());
    EXPECT_FALSE(readyResult(source.estimatedChanges(all, std::nullopt)).empty());
    EXPECT_FALSE(readyResult(source.estimateFolders(std::nullopt, daysBack(89), 5)).empty());
}

TEST_F(ExampleHistorySourceTest, ChangesFilterByDayAndLocation)
{
    const ExampleHistorySource &source = *withoutEstimates;
    EXPECT_TRUE(source.changesOn(daysBack(33), std::nullopt).empty()); // not checked
    EXPECT_TRUE(source.changesOn(daysBack(90), std::nullopt).empty()); // outside the 90 days
    EXPECT_TRUE(source.changesOn(today, tallyro::history::LocationID{QStringLiteral("other")})
                    .empty());

    const auto drive = source.changesOn(today, ExampleHistory::driveLocation());
    const auto home = source.changesOn(today, ExampleHistory::homeLocation());
    // Today the drive has 7 changes and home the rest.
    EXPECT_EQ(drive.size(), 7u);
    EXPECT_EQ(drive.size() + home.size(), 27'032u);
    // A day's changes come back in id order.
    EXPECT_TRUE(std::is_sorted(drive.begin(), drive.end(),
                               [](const auto &a, const auto &b) { return a.id < b.id; }));
}

TEST_F(ExampleHistorySourceTest, PeriodChangesRunByDayAscending)
{
    const ExampleHistorySource &source = *withoutEstimates;
    const LocalDay yesterday = daysBack(1);
    // A one-day period must give exactly that day's changes in the same order.
    EXPECT_EQ(idsOf(source.periodChanges({yesterday, yesterday}, std::nullopt)),
              idsOf(source.changesOn(yesterday, std::nullopt)));

    const auto all = source.periodChanges({daysBack(89), today}, std::nullopt);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](const auto &a, const auto &b) { return a.day < b.day; }));
    std::size_t expected = 0;
    // The expected size is the count of every stored day total over all locations, so the period
    // query neither drops nor repeats changes.
    for (const auto &[location, days] : source.storedSnapshot().dayTotals) {
        for (const auto &[day, totals] : days)
            expected += static_cast<std::size_t>(totals.count);
    }
    EXPECT_EQ(all.size(), expected);
    // A range whose start is after its end gives nothing.
    EXPECT_TRUE(source.periodChanges({today, yesterday}, std::nullopt).empty());
}

TEST_F(ExampleHistorySourceTest, ContributorsAreRankedAndLimited)
{
    ExampleHistorySource &source = *withoutEstimates;
    const DayRange week{daysBack(6), today};
    const auto contributors = readyResult(source.periodContributors(week, std::nullopt, 4));
    // Exactly 4 come back with a limit of 4, so the week has more than four contributors.
    ASSERT_EQ(contributors.size(), 4u);
    for (std::size_t index = 0; index < contributors.size(); ++index) {
        const auto &totals = contributors[index].totals;
        EXPECT_NE(totals.added, totals.freed);
        EXPECT_LE(contributors[index].ref.components.size(), 2u);
        if (index > 0) {
            const auto &before = contributors[index - 1].totals;
            // Ranking goes by the size of the net change whatever its sign, so a folder freeing 5
            // GB comes before one adding 3 GB.
            EXPECT_GE(std::abs(before.net()), std::abs(totals.net()));
        }
    }
    // A limit of zero gives an empty list.
    EXPECT_TRUE(readyResult(source.periodContributors(week, std::nullopt, 0)).empty());
}

TEST_F(ExampleHistorySourceTest, EstimatesAreServedByDayAndSince)
{
    const ExampleHistorySource &source = *withEstimates;
    const DayRange all{daysBack(89), today};
    const auto estimates = source.estimatedChangesIn(all, std::nullopt);
    ASSERT_FALSE(estimates.empty());
    EXPECT_TRUE(std::is_sorted(estimates.begin(), estimates.end(),
                               [](const auto &a, const auto &b) { return a.day < b.day; }));
    // Estimates exist only for the drive, so asking for the home folder gives none.
    EXPECT_TRUE(source.estimatedChangesIn(all, ExampleHistory::homeLocation()).empty());

    // From the first estimated day every estimate is a contributor; after the last, none is.
    const auto everything = source.estimateFoldersSince(std::nullopt, estimates.front().day, 100);
    std::int64_t summedBytes = 0;
    for (const auto &folder : everything)
        summedBytes += folder.totals.added;
    // With a limit of 100, the folders' added bytes must add up to all the estimates' added bytes,
    // so none is dropped or counted twice.
    EXPECT_EQ(summedBytes, tallyro::history::ChangeTotals::summing(estimates).added);
    const LocalDay afterLast = estimates.back().day.addingDays(1, newYork());
    EXPECT_TRUE(source.estimateFoldersSince(std::nullopt, afterLast, 100).empty());

    const ExampleHistorySource &plain = *withoutEstimates;
    EXPECT_TRUE(plain.estimatedChangesIn(all, std::nullopt).empty());
    EXPECT_TRUE(plain.estimateFoldersSince(std::nullopt, daysBack(89), 100).empty());
    EXPECT_TRUE(plain.storedSnapshot().estimates.empty());
}
