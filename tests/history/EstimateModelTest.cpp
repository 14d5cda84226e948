/*
 * Checks the pieces that turn stored daily estimates into a summary. These are the window of days
 * an estimate may cover, the folder components used to group estimates, and EstimateSummary::make,
 * which totals the days in a scope and finds its largest week. Snapshots are built around a fixed
 * today in New York, so day arithmetic and week starts are fixed.
 */
#include "history/EstimateModel.h"
#include "history/EstimateSummary.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace tallyro::history;

namespace {

const QTimeZone newYork("America/New_York");
// A Thursday.
const LocalDay today{2025, 3, 20};
const LocationID folderA{"A"};
const LocationID folderB{"B"};

// Days relative to today, counted in the New York zone.
LocalDay dayAt(std::int64_t offset)
{
    return today.addingDays(offset, newYork);
}

TEST(EstimateModel, WindowHoldsAtMostTheNinetyDaysBeforeTheStart)
{
    const LocalDay earliest = dayAt(-89);
    // The window ends the day before the start and reaches back no further than earliest nor past
    // ninety days. Starting today with earliest at -89 gives -89 to -1, and starting at -30 gives
    // -89 to -31. A start on or before earliest leaves no window, and an earliest in 1900 shows
    // the cap: -90 to -1.
    EXPECT_EQ(estimateWindow(today, earliest, newYork), (DayRange{dayAt(-89), dayAt(-1)}));
    EXPECT_EQ(estimateWindow(dayAt(-30), earliest, newYork), (DayRange{dayAt(-89), dayAt(-31)}));
    EXPECT_EQ(estimateWindow(dayAt(-89), earliest, newYork), std::nullopt);
    EXPECT_EQ(estimateWindow(dayAt(-200), earliest, newYork), std::nullopt);
    EXPECT_EQ(estimateWindow(today, {1900, 1, 1}, newYork), (DayRange{dayAt(-90), dayAt(-1)}));
}

TEST(EstimateModel, TopFolderComponents)
{
    using Components = std::vector<QString>;
    // Components are kept through the first one ending in .app in any case, otherwise up to three;
    // a component named just .app does not stop the cut.
    EXPECT_EQ(topFolderComponents({"Applications", "Tool.app", "Contents", "MacOS"}),
              (Components{"Applications", "Tool.app"}));
    EXPECT_EQ(topFolderComponents({"A.APP", "Contents"}), Components{"A.APP"});
    EXPECT_EQ(topFolderComponents({".app", "b", "c", "d"}), (Components{".app", "b", "c"}));
    EXPECT_EQ(topFolderComponents({"Users", "Shared", "Music", "Old"}),
              (Components{"Users", "Shared", "Music"}));
    EXPECT_EQ(topFolderComponents({}), Components{});
}

// A snapshot with today and two locations, A and B, each with its given estimates by day.
HistorySnapshot withEstimates(std::map<LocalDay, EstimateTotals> a,
                              std::map<LocalDay, EstimateTotals> b = {})
{
    HistorySnapshot snapshot;
    snapshot.today = today;
    snapshot.locations.resize(2);
    snapshot.locations[0].id = folderA;
    snapshot.locations[1].id = folderB;
    snapshot.estimates[folderA] = std::move(a);
    snapshot.estimates[folderB] = std::move(b);
    return snapshot;
}

TEST(EstimateModel, SummaryIgnoresDaysBeforeTheWindow)
{
    const HistorySnapshot snapshot = withEstimates({{dayAt(-90), {10, 1}}, {dayAt(-120), {5, 1}}});
    // Neither day -90 nor day -120 is counted, so nothing is left to summarise and the result is
    // empty.
    EXPECT_EQ(EstimateSummary::make(snapshot, LocationScope::all(), newYork, Qt::Sunday),
              std::nullopt);
}

TEST(EstimateModel, SummaryOfASingleDay)
{
    // 12 March 2025 is a Wednesday: its week starts on Sunday 9 March.
    const HistorySnapshot snapshot =
        withEstimates({{dayAt(-8), {10, 1}}, {dayAt(-89), {4, 2}}}, {{dayAt(-8), {5, 1}}});
    const auto summary = EstimateSummary::make(snapshot, LocationScope::location(folderB),
                                               newYork, Qt::Sunday);
    ASSERT_TRUE(summary);
    // Scope B holds only day -8, so its days and its largest week are that day alone.
    EXPECT_EQ(summary->days, (DayRange{dayAt(-8), dayAt(-8)}));
    EXPECT_EQ(summary->largestWeek, (EstimateSummary::Week{{2025, 3, 9}, {5, 1}}));
    const auto all = EstimateSummary::make(snapshot, LocationScope::all(), newYork, Qt::Monday);
    ASSERT_TRUE(all);
    // For all locations the totals add across both: 10 + 4 + 5 = 19 bytes and 1 + 2 + 1 = 4 files.
    EXPECT_EQ(all->totals, (EstimateTotals{19, 4}));
    EXPECT_EQ(all->days, (DayRange{dayAt(-89), dayAt(-8)}));
    // With Monday starts, the week of 10 March holds day -8 from both locations, 15 bytes in 2
    // files, more than day -89's 4 bytes.
    EXPECT_EQ(all->largestWeek, (EstimateSummary::Week{{2025, 3, 10}, {15, 2}}));
}

TEST(EstimateModel, EqualWeeksPreferTheEarlierStart)
{
    // Sunday-started weeks of 2 March and 9 March, equal bytes, different file counts.
    const HistorySnapshot snapshot = withEstimates(
        {{{2025, 3, 12}, {100, 9}}, {{2025, 3, 4}, {60, 1}}, {{2025, 3, 5}, {40, 1}}});
    const auto summary =
        EstimateSummary::make(snapshot, LocationScope::all(), newYork, Qt::Sunday);
    ASSERT_TRUE(summary);
    // The 9 March week has 100 bytes in 9 files and the 2 March week 60 + 40 = 100 bytes in 2; the
    // tie goes to the earlier start, not to the larger file count.
    EXPECT_EQ(summary->largestWeek, (EstimateSummary::Week{{2025, 3, 2}, {100, 2}}));
}

TEST(EstimateModel, SummariesDifferingInTheirWeekHashAlike)
{
    const EstimateSummary first{{10, 1}, {today, today}, EstimateSummary::Week{today, {10, 1}}};
    EstimateSummary second = first;
    second.largestWeek = std::nullopt;
    EXPECT_NE(first, second);
    // qHash leaves largestWeek out, so these summaries collide while equality still tells them
    // apart.
    EXPECT_EQ(qHash(first), qHash(second));
}

} // namespace
