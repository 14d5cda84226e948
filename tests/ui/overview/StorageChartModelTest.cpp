/*
 * Checks the storage chart's model and its helpers against small fixed series in the New York time
 * zone, where March 9 2025 is a 23-hour day. Helpers in the anonymous namespace build a series
 * from explicit day-and-byte pairs, or from totals on consecutive days starting March 1, and wrap
 * it in a model whose range is March 1 to 30. The tests cover the padded value domain and its
 * ticks, and how gaps between days split the line into segments. They also cover selecting a day
 * by instant or by stepping, the spoken summary, and the day axis. The last group checks the pixel
 * mapping and the callout placement used to draw the chart.
 */
#include "history/FullStops.h"
#include "ui/overview/ChartCallout.h"
#include "ui/overview/ChartMapping.h"
#include "ui/overview/NiceTicks.h"
#include "ui/overview/StorageChartModel.h"

#include "QStringPrinter.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tallyro::ui;
using tallyro::history::DayRange;
using tallyro::history::LocalDay;

namespace {

// A named zone rather than UTC, so day arithmetic meets a daylight-saving change inside the tested
// range.
const QTimeZone newYork("America/New_York");

StorageChartModel::Series seriesOf(std::initializer_list<std::pair<LocalDay, std::int64_t>> pairs)
{
    StorageChartModel::Series series;
    for (const auto &[day, bytes] : pairs)
        series.push_back({day, bytes});
    return series;
}

StorageChartModel chartOf(StorageChartModel::Series series)
{
    return StorageChartModel(std::move(series), {{2025, 3, 1}, {2025, 3, 30}}, newYork);
}

// Gives the i-th total to the day i days after March 1, stepping with addingDays in the chart's
// zone, so each total lands on its own consecutive day; an empty vector yields an empty series.
StorageChartModel chartOfTotals(const std::vector<std::int64_t> &totals)
{
    StorageChartModel::Series series;
    LocalDay day{2025, 3, 1};
    for (const std::int64_t total : totals) {
        series.push_back({day, total});
        day = day.addingDays(1, newYork);
    }
    return chartOf(std::move(series));
}

} // namespace

// One row of the y-domain table: the totals and the exact bounds yDomain must return for them.
struct YDomainCase {
    std::vector<std::int64_t> totals;
    double lower;
    double upper;
};

// Names each parameterized case by its totals, so a failure shows which row broke.
void PrintTo(const YDomainCase &example, std::ostream *stream)
{
    *stream << testing::PrintToString(example.totals);
}

class StorageChartYDomain : public testing::TestWithParam<YDomainCase> {};

TEST_P(StorageChartYDomain, PadsTheTotals)
{
    const YDomainCase &example = GetParam();
    const ValueRange domain = chartOfTotals(example.totals).yDomain();
    EXPECT_DOUBLE_EQ(domain.lower, example.lower);
    EXPECT_DOUBLE_EQ(domain.upper, example.upper);
}

// The rows fit one pattern: with a spread, each side gains 15% of it, so {-2000, 1000} spans 3000
// and gains 450 each way, except that a lower bound of 0 stays at 0 ({0, 1000} gives 0 to 1150).
// With no spread, a nonzero total gains 0.4% of its size (1e9 gives 996e6 to 1004e6, -500 gives
// -502 to -498), while no totals or only zero give 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Examples, StorageChartYDomain,
    testing::Values(YDomainCase{{}, 0, 1},
                    YDomainCase{{1'000'000'000, 1'000'000'000, 1'000'000'000}, 996'000'000,
                                1'004'000'000},
                    YDomainCase{{10'000'000'000, 12'000'000'000}, 9'700'000'000, 12'300'000'000},
                    YDomainCase{{0, 1'000}, 0, 1'150},
                    YDomainCase{{0}, 0, 1},
                    // Negative totals stay in view instead of inverting the range.
                    YDomainCase{{-500}, -502, -498},
                    YDomainCase{{-2'000, 1'000}, -2'450, 1'450}));

// Down to nearly the smallest int64, a lone negative total must give a domain that is ordered,
// contains the total and still yields ticks.
TEST(StorageChartModel, NegativeTotalsNeverInvertTheDomain)
{
    for (const std::int64_t total : {-1LL, -1'000'000'000LL, -9'000'000'000'000'000'000LL}) {
        const ValueRange domain = chartOfTotals({total}).yDomain();
        EXPECT_LT(domain.lower, domain.upper) << total;
        EXPECT_LE(domain.lower, double(total)) << total;
        EXPECT_FALSE(chartOfTotals({total}).yTicks().empty()) << total;
    }
}

TEST(StorageChartModel, GapsStartNewSegmentsAndLoneDaysAreIsolated)
{
    // 1, 2 | 4 | 7, 8, 9 | 11
    const StorageChartModel chart = chartOf(seriesOf({{{2025, 3, 1}, 10},
                                                      {{2025, 3, 2}, 11},
                                                      {{2025, 3, 4}, 12},
                                                      {{2025, 3, 7}, 13},
                                                      {{2025, 3, 8}, 14},
                                                      {{2025, 3, 9}, 15},
                                                      {{2025, 3, 11}, 16}}));
    // Collects each point's segment index; a missing day between two points starts the next index,
    // so the seven points fall into runs 0, 0, 1, 2, 2, 2, 3.
    std::vector<int> segments;
    for (const StorageChartPoint &point : chart.points())
        segments.push_back(point.segment);
    EXPECT_EQ(segments, (std::vector<int>{0, 0, 1, 2, 2, 2, 3}));
    // Only the runs of one point, the 4th and the 11th, count as isolated days.
    EXPECT_EQ(chart.isolatedDays(), (QSet<LocalDay>{{2025, 3, 4}, {2025, 3, 11}}));
    // The run over the clock change on March 9 stays one segment, each point at midnight.
    EXPECT_EQ(chart.points()[5].date, QDateTime(QDate(2025, 3, 9), QTime(0, 0), newYork));
    // Bytes come back as a double holding the input total unchanged.
    EXPECT_DOUBLE_EQ(chart.points()[6].bytes, 16);
}

TEST(StorageChartModel, ConsecutiveDaysAcrossAMonthEndAreOneSegment)
{
    // The run crosses February's end, so stepping between days must not break at a month boundary.
    const StorageChartModel chart =
        chartOf(seriesOf({{{2025, 2, 28}, 1}, {{2025, 3, 1}, 2}, {{2025, 3, 2}, 3}}));
    EXPECT_EQ(chart.points().back().segment, 0);
    EXPECT_TRUE(chart.isolatedDays().isEmpty());
}

TEST(StorageChartModel, ASingleDayIsOneIsolatedPoint)
{
    const StorageChartModel chart = chartOf(seriesOf({{{2025, 3, 5}, 2'000'000}}));
    ASSERT_EQ(chart.points().size(), 1u);
    EXPECT_EQ(chart.isolatedDays(), (QSet<LocalDay>{LocalDay{2025, 3, 5}}));
    // With one point the sentence names just that total and day; 2,000,000 bytes reads as 2.0 MB.
    EXPECT_EQ(chart.accessibilitySummary(), "Tracked files total 2.0 MB on Mar 5.");
}

TEST(StorageChartModel, SelectsTheNearestDayAndTheEarlierOnATie)
{
    const StorageChartModel chart =
        chartOf(seriesOf({{{2025, 3, 1}, 1}, {{2025, 3, 2}, 2}, {{2025, 3, 5}, 5}}));
    const QDateTime first = QDateTime(QDate(2025, 3, 1), QTime(0, 0), newYork);
    const QDateTime second = QDateTime(QDate(2025, 3, 2), QTime(0, 0), newYork);
    // Exactly half the 24-hour gap between the first two midnights: the tie point, where the
    // earlier day must win.
    const QDateTime halfway = first.addMSecs(first.msecsTo(second) / 2);

    EXPECT_FALSE(chart.selectedPoint(std::nullopt));
    EXPECT_EQ(chart.selectedPoint(halfway)->day, (LocalDay{2025, 3, 1}));
    EXPECT_EQ(chart.selectedPoint(halfway.addSecs(1))->day, (LocalDay{2025, 3, 2}));
    // Days 3 and 4 are unchecked: the 3rd's afternoon is nearer the 2nd... until midway.
    EXPECT_EQ(chart.selectedPoint(QDateTime(QDate(2025, 3, 3), QTime(12, 0), newYork))->day,
              (LocalDay{2025, 3, 2}));
    // March 4 at 1:00 is 23 hours from the 5th's midnight and 49 hours from the 2nd's, so the
    // later point wins; at the 3rd's noon both are 36 hours away and the tie goes to the earlier.
    EXPECT_EQ(chart.selectedPoint(QDateTime(QDate(2025, 3, 4), QTime(1, 0), newYork))->day,
              (LocalDay{2025, 3, 5}));
    // An empty chart selects nothing, whatever the instant.
    EXPECT_FALSE(chartOf({}).selectedPoint(halfway));
}

TEST(StorageChartModel, NeighbourPointsMoveThroughThePointsAndStopAtTheEnds)
{
    const StorageChartModel chart =
        chartOf(seriesOf({{{2025, 3, 1}, 1}, {{2025, 3, 2}, 2}, {{2025, 3, 5}, 5}}));
    // With nothing selected, stepping backwards starts from the last point.
    EXPECT_EQ(chart.neighbourPoint(std::nullopt, -1)->day, (LocalDay{2025, 3, 5}));
    const QDateTime second = QDateTime(QDate(2025, 3, 2), QTime(0, 0), newYork);
    // A step skips the unrecorded 3rd and 4th and goes straight to the next recorded day.
    EXPECT_EQ(chart.neighbourPoint(second, 1)->day, (LocalDay{2025, 3, 5}));
    EXPECT_EQ(chart.neighbourPoint(second, -1)->day, (LocalDay{2025, 3, 1}));
    const QDateTime first = QDateTime(QDate(2025, 3, 1), QTime(0, 0), newYork);
    // At the first point a further backward step stays on that point rather than wrapping round or
    // returning nothing.
    EXPECT_EQ(chart.neighbourPoint(first, -1)->day, (LocalDay{2025, 3, 1}));
    EXPECT_FALSE(chartOf({}).neighbourPoint(std::nullopt, 1));
}

struct SummaryCase {
    std::int64_t first;
    std::int64_t last;
    const char *sentence;
};

void PrintTo(const SummaryCase &example, std::ostream *stream)
{
    *stream << example.first << " to " << example.last;
}

class StorageChartSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(StorageChartSummary, NamesOnlyTheFirstAndTheLastTotal)
{
    const SummaryCase &example = GetParam();
    // The middle total differs wildly from both ends, so any sentence that used it would change;
    // only the first and last days' totals may appear.
    const StorageChartModel chart = chartOf(seriesOf({{{2025, 3, 1}, example.first},
                                                      {{2025, 3, 2}, 999'999'999'999},
                                                      {{2025, 3, 9}, example.last}}));
    EXPECT_EQ(chart.accessibilitySummary(), QString::fromUtf8(example.sentence));
}

// Growth and shrinkage name the size of the change and the final total; equal ends give the
// "stayed at" form.
INSTANTIATE_TEST_SUITE_P(
    Sentences, StorageChartSummary,
    testing::Values(
        SummaryCase{4'000'000'000, 5'000'000'000,
                    "Tracked files grew by 1.0 GB, to 5.0 GB between Mar 1 and Mar 9."},
        SummaryCase{5'000'000'000, 4'000'000'000,
                    "Tracked files shrank by 1.0 GB, to 4.0 GB between Mar 1 and Mar 9."},
        SummaryCase{3'000'000, 3'000'000,
                    "Tracked files stayed at 3.0 MB between Mar 1 and Mar 9."}));

TEST(StorageChartModel, ASentenceEndingInAnAbbreviatedDateEndsWithOneFullStop)
{
    const StorageChartModel chart = chartOf(seriesOf({{{2025, 12, 15}, 2'000'000}}));
    // de_DE abbreviates December with a full stop, so without collapsing, a sentence-ending stop
    // would double it.
    const QString german = chart.accessibilitySummary(QLocale(QStringLiteral("de_DE")));
    EXPECT_TRUE(german.endsWith(QStringLiteral("15. Dez."))) << german.toStdString();
    const QString doubled = QStringLiteral("am 15. Dez.. 3 von 7\u2026 ...");
    // Two stops after the abbreviation become one, while the ellipsis character and the three-dot
    // run are kept.
    EXPECT_EQ(tallyro::history::withoutDoubledFullStops(doubled),
              QStringLiteral("am 15. Dez. 3 von 7\u2026 ..."));
}

TEST(StorageChartModel, EmptySeriesSaysNoChecks)
{
    EXPECT_EQ(chartOf({}).accessibilitySummary(), "No checks recorded in this range.");
    EXPECT_TRUE(chartOf({}).points().empty());
}

TEST(StorageChartXDomain, RunsFromTheFirstDayToTheStartOfTheDayAfterTheLast)
{
    // One day spans from its local midnight to the next day's midnight, not a fixed 24 hours.
    const InstantRange oneDay = StorageChartModel::xDomain({{2025, 3, 9}, {2025, 3, 9}}, newYork);
    EXPECT_EQ(oneDay.start, QDateTime(QDate(2025, 3, 9), QTime(0, 0), newYork));
    EXPECT_EQ(oneDay.end, QDateTime(QDate(2025, 3, 10), QTime(0, 0), newYork));
    // March 9 has 23 hours in New York.
    EXPECT_EQ(oneDay.start.secsTo(oneDay.end), 23 * 3600);
    EXPECT_EQ(StorageChartModel::axisDays({{2025, 3, 9}, {2025, 3, 9}}, newYork),
              std::vector<QDateTime>{oneDay.start});
}

struct AxisCase {
    int days;
    std::vector<int> offsets; // from the last day
};

void PrintTo(const AxisCase &example, std::ostream *stream)
{
    *stream << example.days << " days";
}

class StorageChartAxisDays : public testing::TestWithParam<AxisCase> {};

TEST_P(StorageChartAxisDays, CountsBackFromTheLastDay)
{
    const AxisCase &example = GetParam();
    const LocalDay last{2025, 3, 20}; // a range over the clock change of March 9
    // The range ends on March 20 and starts days - 1 days earlier, so it holds exactly
    // example.days days.
    const DayRange range{last.addingDays(1 - example.days, newYork), last};
    std::vector<QDateTime> expected;
    for (const int offset : example.offsets)
        expected.push_back(last.addingDays(offset, newYork).startDate(newYork));
    const std::vector<QDateTime> ticks = StorageChartModel::axisDays(range, newYork);
    EXPECT_EQ(ticks, expected);
    for (const QDateTime &tick : ticks)
        EXPECT_EQ(tick.toTimeZone(newYork).time(), QTime(0, 0)) << tick.toString().toStdString();
    // The last label trails only for ranges longer than a week, the ones whose ticks are no longer
    // daily.
    EXPECT_EQ(StorageChartModel::lastAxisLabelTrails(range, newYork), example.days > 7);
}

// Ticks count back from the last day: daily up to 7 days, 7-day steps for 8 to 31 days, and 30-day
// steps for 32 and 90 days. A step that would pass the first day is dropped, so 30 days stops at
// -28 rather than -35.
INSTANTIATE_TEST_SUITE_P(Table, StorageChartAxisDays,
                         testing::Values(AxisCase{1, {0}},
                                         AxisCase{7, {-6, -5, -4, -3, -2, -1, 0}},
                                         AxisCase{8, {-7, 0}},
                                         AxisCase{30, {-28, -21, -14, -7, 0}},
                                         AxisCase{31, {-28, -21, -14, -7, 0}},
                                         AxisCase{32, {-30, 0}},
                                         AxisCase{90, {-60, -30, 0}}));

TEST(StorageChartAxisDays, AnInvertedRangeHasNoTicks)
{
    // A start after the end gives no ticks rather than counting backwards.
    EXPECT_TRUE(StorageChartModel::axisDays({{2025, 3, 9}, {2025, 3, 1}}, newYork).empty());
}

struct TickCase {
    double lower;
    double upper;
    std::vector<double> ticks;
};

void PrintTo(const TickCase &example, std::ostream *stream)
{
    *stream << example.lower << " to " << example.upper;
}

class NiceTicksTable : public testing::TestWithParam<TickCase> {};

TEST_P(NiceTicksTable, TakesRoundStepsInsideTheRange)
{
    const TickCase &example = GetParam();
    EXPECT_EQ(niceTicks({example.lower, example.upper}, 4), example.ticks);
}

// Ticks fall on round steps inside the range, never outside it, so 9.7e9 to 12.3e9 gives only 10e9
// to 12e9; an empty or inverted range, 5 to 5 or 5 to 1, gives none.
INSTANTIATE_TEST_SUITE_P(
    Table, NiceTicksTable,
    testing::Values(TickCase{0, 1, {0, 0.5, 1}},
                    TickCase{0, 1'150, {0, 500, 1'000}},
                    TickCase{996e6, 1'004e6, {996e6, 998e6, 1'000e6, 1'002e6, 1'004e6}},
                    TickCase{9.7e9, 12.3e9, {10e9, 11e9, 12e9}},
                    TickCase{-2'450, 1'450, {-2'000, -1'000, 0, 1'000}},
                    TickCase{5, 5, {}},
                    TickCase{5, 1, {}}));

TEST(StorageChartModel, YTicksAreWholeBytesApart)
{
    EXPECT_EQ(chartOf({}).yTicks(), (std::vector<double>{0, 1}));
    EXPECT_EQ(chartOfTotals({0, 1'000}).yTicks(), (std::vector<double>{0, 500, 1'000}));
    // A third argument of 1 keeps ticks at least 1 apart, dropping the 0.5 that 0 to 1 otherwise
    // gets; yTicks on an empty chart gives the same {0, 1}.
    EXPECT_EQ(niceTicks({0, 1}, 4, 1), (std::vector<double>{0, 1}));
}

TEST(ChartMapping, PlacesInstantsAndValuesAndReadsPositionsBack)
{
    const QDateTime start(QDate(2025, 3, 1), QTime(0, 0), QTimeZone::utc());
    // The plot rectangle is 100 wide from x 10 and 50 tall from y 20, spanning ten days and the
    // values 0 to 100, so one day is 10 pixels.
    const ChartMapping mapping(QRectF(10, 20, 100, 50), {start, start.addDays(10)}, {0, 100});
    EXPECT_DOUBLE_EQ(mapping.xFor(start), 10);
    EXPECT_DOUBLE_EQ(mapping.xFor(start.addDays(5)), 60);
    // Values grow upwards: 0 lands on the bottom edge (20 + 50) and 100 on the top edge.
    EXPECT_DOUBLE_EQ(mapping.yFor(0), 70);
    EXPECT_DOUBLE_EQ(mapping.yFor(100), 20);
    EXPECT_EQ(mapping.instantAt(60), start.addDays(5));
    // Positions outside the rectangle clamp to the ends of the time span.
    EXPECT_EQ(mapping.instantAt(-500), start);
    EXPECT_EQ(mapping.instantAt(500), start.addDays(10));
    // A day maps to the middle of its slot: March 1 covers x 10 to 20, so it lands at 15.
    EXPECT_DOUBLE_EQ(mapping.xForDay({2025, 3, 1}, QTimeZone::utc()), 15);
}

TEST(ChartCallout, StaysInsideTheChartHorizontally)
{
    const QSizeF size(40, 30);
    // A 40-wide box centres on the given x when it fits (100 gives left 80). Near the right edge
    // it is pushed in (195 would end at 215, so it starts at 160), and near the left edge likewise
    // (3 gives 0).
    EXPECT_EQ(ChartCallout::fittedBox(size, 100, 5, 0, 200), QRectF(80, 5, 40, 30));
    EXPECT_EQ(ChartCallout::fittedBox(size, 195, 5, 0, 200), QRectF(160, 5, 40, 30));
    EXPECT_EQ(ChartCallout::fittedBox(size, 3, 5, 0, 200), QRectF(0, 5, 40, 30));
    // When the bounds 10 to 30 are narrower than the box, the left bound wins.
    EXPECT_EQ(ChartCallout::fittedBox(size, 20, 5, 10, 30).left(), 10);
}

TEST(ChartCallout, EmptyTextsKeepThePadding)
{
    // Even with no texts the box keeps room for its padding, while a longer second text widens it.
    const QSizeF empty = ChartCallout({}, {}).size({});
    EXPECT_GE(empty.width(), 16);
    EXPECT_GE(empty.height(), 10);
    const ChartCallout wide(QStringLiteral("Mar 7"), QStringLiteral("123.4 GB and more"));
    EXPECT_GT(wide.size({}).width(), ChartCallout(QStringLiteral("Mar 7"), {}).size({}).width());
}

struct DistinctLabelCase {
    const char *name;
    std::vector<std::int64_t> totals;
    std::size_t minimumTickCount;
};

void PrintTo(const DistinctLabelCase &example, std::ostream *stream)
{
    *stream << example.name;
}

class StorageChartYLabels : public testing::TestWithParam<DistinctLabelCase> {};

TEST_P(StorageChartYLabels, NoTwoTickLabelsReadAlike)
{
    // Labels depend on the default locale, so it is pinned to en_US before formatting.
    QLocale::setDefault(QLocale(u"en_US"_qs));
    const StorageChartModel chart = chartOfTotals(GetParam().totals);
    const ValueRange domain = chart.yDomain();
    const std::vector<double> ticks = chart.yTicks();
    ASSERT_GE(ticks.size(), GetParam().minimumTickCount);
    QStringList labels;
    for (const double value : ticks) {
        EXPECT_GE(value, domain.lower);
        EXPECT_LE(value, domain.upper);
        labels << StorageChartModel::yLabel(value);
    }
    EXPECT_TRUE(std::is_sorted(ticks.begin(), ticks.end()));
    // Putting the labels into a set drops duplicates, so equal sizes mean every label is distinct.
    EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size())
        << labels.join(u" | "_qs).toStdString();
}

// Flat and very narrow ranges need only one tick; the wider ones must produce at least three.
INSTANTIATE_TEST_SUITE_P(
    Table, StorageChartYLabels,
    testing::Values(DistinctLabelCase{"flat megabytes", {6'800'000, 6'800'000}, 1},
                    DistinctLabelCase{"flat gigabytes", {3'400'000'000}, 1},
                    DistinctLabelCase{"flat terabytes", {1'234'000'000'000}, 1},
                    DistinctLabelCase{"tiny spread", {1'000'000'000, 1'000'004'096}, 1},
                    DistinctLabelCase{"narrow between round sizes", {1'020'000, 1'040'000}, 1},
                    DistinctLabelCase{"kilobytes", {1'000, 9'000}, 3},
                    DistinctLabelCase{"large", {10'000'000'000, 12'000'000'000}, 3},
                    DistinctLabelCase{"very large", {0, 900'000'000'000'000}, 3},
                    DistinctLabelCase{"negative and positive", {-2'000'000'000, 2'000'000'000},
                                      3},
                    DistinctLabelCase{"all negative", {-5'000'000'000, -4'900'000'000}, 1}));

TEST(StorageChartModel, NegativeAxisLabelsKeepTheirSign)
{
    QLocale::setDefault(QLocale(u"en_US"_qs));
    // The negative label uses the U+2212 minus sign rather than a hyphen, and zero reads as "0
    // bytes".
    EXPECT_EQ(StorageChartModel::yLabel(-2e9), u"\u22122.0 GB"_qs);
    EXPECT_EQ(StorageChartModel::yLabel(2e9), u"2.0 GB"_qs);
    EXPECT_EQ(StorageChartModel::yLabel(0), u"0 bytes"_qs);
}
