/*
 * Tests DailyBarsChartModel, built from a SnapshotBuilder snapshot over the last seven days (or a
 * given count) ending at SnapshotBuilder::today, for all locations. The cases cover the y domain,
 * entries for days with and without records, the summary sentence, finding a day by instant and
 * stepping to neighbours, the callout text for each day state, axis labels and tick placement. The
 * domain rows expect each side to reach 1.1 times its largest bar, or 1.1 bytes when that side has
 * none.
 */
#include "SnapshotBuilder.h"

#include "ui/history/DailyBarsChartModel.h"

#include <gtest/gtest.h>

using namespace tallyro::ui;
using tallyro::history::DayState;
using tallyro::history::LocalDay;
using tallyro::history::LocationScope;

namespace {

std::vector<LocalDay> lastDays(int count)
{
    // Going count − 1 days back through today gives count days; 7 runs from daysAgo(6) to today.
    return SnapshotBuilder::daysAgo(count - 1).daysThrough(SnapshotBuilder::today,
                                                           SnapshotBuilder::zone());
}

DailyBarsChartModel chartOf(const SnapshotBuilder &builder, int days = 7)
{
    return DailyBarsChartModel(builder.snapshot(), lastDays(days), LocationScope::all(),
                               SnapshotBuilder::zone());
}

// added and freed go to daysAgo(1), and half of each goes to daysAgo(3), so daysAgo(1) holds the
// largest bars. lower and upper are the expected domain ends.
struct DomainCase {
    const char *name;
    std::int64_t added;
    std::int64_t freed;
    double lower;
    double upper;
};

class DailyBarsDomain : public ::testing::TestWithParam<DomainCase> {};

TEST_P(DailyBarsDomain, KeepsTheLargestBarsInsideWithAtLeastOneByte)
{
    const DomainCase &row = GetParam();
    SnapshotBuilder builder;
    builder.recorded(SnapshotBuilder::daysAgo(1), row.added, row.freed)
        .recorded(SnapshotBuilder::daysAgo(3), row.added / 2, row.freed / 2);
    const ValueRange domain = chartOf(builder).yDomain();
    EXPECT_DOUBLE_EQ(domain.lower, row.lower);
    EXPECT_DOUBLE_EQ(domain.upper, row.upper);
}

INSTANTIATE_TEST_SUITE_P(
    Days, DailyBarsDomain,
    ::testing::Values(DomainCase{"AllAdded", 2'000, 0, -1.1, 2'200},
                      DomainCase{"AllFreed", 0, 3'000, -3'300, 1.1},
                      DomainCase{"AllZero", 0, 0, -1.1, 1.1},
                      DomainCase{"OneByteEachWay", 1, 1, -1.1, 1.1},
                      DomainCase{"Both", 10, 20, -22, 11}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DailyBarsChartModel, WithoutRecordedDaysTheDomainIsOneByteEachWayAndTheSummarySaysSo)
{
    SnapshotBuilder builder;
    // Only an estimate and no recorded day, so the domain stays at the one-byte floor.
    builder.estimated(SnapshotBuilder::daysAgo(2), 500, 3);
    const DailyBarsChartModel chart = chartOf(builder, 30);
    EXPECT_EQ(chart.yDomain(), (ValueRange{-1.1, 1.1}));
    EXPECT_EQ(chart.entries().size(), 30u);
    // With 30 days, index 0 is daysAgo(29), so index 27 is daysAgo(2), the estimated day.
    EXPECT_EQ(chart.entries()[27].state.kind(), DayState::Kind::estimated);
    EXPECT_EQ(chart.summary(), "No checks recorded in this range.");
}

TEST(DailyBarsChartModel, AnEmptyListOfDaysCoversTodayAlone)
{
    SnapshotBuilder builder;
    const DailyBarsChartModel chart(builder.snapshot(), {}, LocationScope::all(),
                                    SnapshotBuilder::zone());
    EXPECT_TRUE(chart.entries().empty());
    EXPECT_EQ(chart.range().lowerBound, SnapshotBuilder::today);
    EXPECT_EQ(chart.range().upperBound, SnapshotBuilder::today);
    EXPECT_EQ(chart.yDomain(), (ValueRange{-1.1, 1.1}));
    // With no entries there is no neighbour, even when starting from no selection.
    EXPECT_FALSE(chart.neighbourEntry(std::nullopt, -1));
}

TEST(DailyBarsChartModel, SummaryNamesTheEarliestOfEqualLargestAdditions)
{
    SnapshotBuilder builder;
    // The two 4,000-byte days tie and the summary names daysAgo(5), the earlier one. The 0/0 day
    // still counts as checked, which gives 3 of 7.
    builder.recorded(SnapshotBuilder::daysAgo(5), 4'000, 0)
        .recorded(SnapshotBuilder::daysAgo(2), 4'000, 10)
        .recorded(SnapshotBuilder::daysAgo(1), 0, 0);
    EXPECT_EQ(chartOf(builder).summary(),
              "Largest addition was 4 KB on Mar 15. 3 of 7 days have checks.");
}

TEST(DailyBarsChartModel, SelectionFindsTheDayUnderAnInstantAndMovesByOneDay)
{
    SnapshotBuilder builder;
    const DailyBarsChartModel chart = chartOf(builder);
    const LocalDay day = SnapshotBuilder::daysAgo(3);
    // Noon lies well inside daysAgo(3), away from either end of the day.
    const QDateTime noon = day.startDate(SnapshotBuilder::zone()).addSecs(12 * 3600);
    ASSERT_TRUE(chart.selectedEntry(noon));
    EXPECT_EQ(chart.selectedEntry(noon)->day, day);
    EXPECT_FALSE(chart.selectedEntry(std::nullopt));
    // Thirty days ago is outside the seven-day range, so no entry is found.
    EXPECT_FALSE(chart.selectedEntry(SnapshotBuilder::daysAgo(30).startDate(
        SnapshotBuilder::zone())));
    EXPECT_EQ(chart.neighbourEntry(noon, -1)->day, SnapshotBuilder::daysAgo(4));
    EXPECT_EQ(chart.neighbourEntry(noon, +1)->day, SnapshotBuilder::daysAgo(2));
    // Without a selection, stepping back starts from today, the last entry.
    EXPECT_EQ(chart.neighbourEntry(std::nullopt, -1)->day, SnapshotBuilder::today);
    // Stepping forward from the last entry finds nothing.
    EXPECT_FALSE(chart.neighbourEntry(chart.entries().back().date, +1));
}

TEST(DailyBarsChartModel, CalloutValueOfEachState)
{
    using tallyro::history::ChangeTotals;
    // ChangeTotals hold added, freed and change count. With nothing either way, the callout still
    // shows both signed parts.
    EXPECT_EQ(DailyBarsChartModel::valueText(DayState::recorded(ChangeTotals{0, 0, 1}, false)),
              "+0 bytes \u00b7 \u22120 bytes");
    EXPECT_EQ(DailyBarsChartModel::valueText(DayState::recorded({2'000, 5, 2}, true)),
              "+2 KB \u00b7 \u22125 bytes");
    EXPECT_EQ(DailyBarsChartModel::valueText(DayState::estimated({10, 1})),
              "Before Tallyro \u00b7 see the estimate below");
    EXPECT_EQ(DailyBarsChartModel::valueText(DayState::future()), "Future date");
    EXPECT_EQ(DailyBarsChartModel::valueText(DayState::noCheck()), "No check recorded");
}

TEST(DailyBarsChartModel, AxisLabelsAreSignedWholeBytes)
{
    // 2,000.7 is cut to whole bytes and reads +2 KB.
    EXPECT_EQ(DailyBarsChartModel::yLabel(2'000.7), "+2 KB");
    // −0.9 cuts to zero, which is shown without a sign.
    EXPECT_EQ(DailyBarsChartModel::yLabel(-0.9), "0 bytes");
    EXPECT_EQ(DailyBarsChartModel::yLabel(-5'000), "\u22125 KB");
    EXPECT_EQ(DailyBarsChartModel::yLabel(std::nan("")), "");
}

TEST(DailyBarsChartModel, AxisValuesStayInsideTheDomain)
{
    SnapshotBuilder builder;
    builder.recorded(SnapshotBuilder::daysAgo(1), 8'000'000, 3'000'000);
    const DailyBarsChartModel chart = chartOf(builder);
    const auto ticks = chart.yTicks();
    // Expects at least two ticks, one of them exactly zero, all within the domain.
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_NE(std::find(ticks.begin(), ticks.end(), 0.0), ticks.end());
    for (const double tick : ticks) {
        EXPECT_GE(tick, chart.yDomain().lower);
        EXPECT_LE(tick, chart.yDomain().upper);
    }
}

} // namespace
