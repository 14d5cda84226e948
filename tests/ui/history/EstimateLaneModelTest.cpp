/*
 * Tests EstimateLaneModel, the lane of additions estimated from file dates, built over the last 30
 * days (or a given count) for all locations. It checks that only estimated days become entries,
 * along with the lane's totals, sentence and spoken value, each bar's value text and the y domain.
 * It also checks when the lane is shown for a given range and scope, and how axis labels read.
 */
#include "SnapshotBuilder.h"

#include "ui/history/EstimateLaneModel.h"

#include <gtest/gtest.h>

using namespace tallyro::ui;
using tallyro::history::DayRange;
using tallyro::history::LocalDay;
using tallyro::history::LocationScope;

namespace {

// Every lane sentence ends with this fixed text after its counts.
const char *const caveat = " before Tallyro started checking. Estimated from file dates. Earlier "
                           "deletions aren't included, and these figures aren't part of the "
                           "totals above.";

EstimateLaneModel laneOf(const SnapshotBuilder &builder, int days = 30)
{
    return EstimateLaneModel(builder.snapshot(),
                             SnapshotBuilder::daysAgo(days - 1).daysThrough(
                                 SnapshotBuilder::today, SnapshotBuilder::zone()),
                             LocationScope::all(), SnapshotBuilder::zone());
}

TEST(EstimateLaneModel, OnlyDaysWithAnEstimateGetBars)
{
    SnapshotBuilder builder;
    // Estimates fall on daysAgo(20) and daysAgo(9), and entries come oldest first.
    builder.estimated(SnapshotBuilder::daysAgo(20), 4'000, 12)
        .estimated(SnapshotBuilder::daysAgo(9), 1'000, 3);
    const EstimateLaneModel lane = laneOf(builder);
    ASSERT_EQ(lane.entries().size(), 2u);
    EXPECT_EQ(lane.entries()[0].day, SnapshotBuilder::daysAgo(20));
    EXPECT_EQ(lane.entries()[1].totals.files, 3);
    EXPECT_EQ(lane.totals().dayCount, 2);
    // The top is 1.1 times the largest bar: 1.1 × 4,000 = 4,400.
    EXPECT_EQ(lane.yDomain(), (ValueRange{0, 4'400}));
    // The totals add up to 4,000 + 1,000 = 5,000 bytes (5 KB) and 12 + 3 = 15 files over 2 days.
    // The sentence signs the amount; the spoken value does not.
    EXPECT_EQ(lane.sentence(), u"About +5 KB in 15 files on 2 days"_qs + caveat);
    EXPECT_EQ(lane.accessibilityValue(), "About 5 KB in 15 files on 2 days.");
    EXPECT_EQ(EstimateLaneModel::barValue(lane.entries()[1].totals),
              "Estimated 1 KB in 3 files");
}

TEST(EstimateLaneModel, SpokenCountsAreGroupedAsTheSentenceIs)
{
    SnapshotBuilder builder;
    builder.estimated(SnapshotBuilder::daysAgo(4), 9'000, 3'185);
    const EstimateLaneModel lane = laneOf(builder, 7);
    // The spoken value groups 3,185 with a comma, as the sentence does.
    EXPECT_EQ(lane.accessibilityValue(), "About 9 KB in 3,185 files on 1 days.");
    EXPECT_EQ(EstimateLaneModel::barValue(lane.entries()[0].totals),
              "Estimated 9 KB in 3,185 files");
}

struct SentenceCase {
    const char *name;
    std::int64_t bytes;
    std::int64_t files;
    const char *start;
};

class EstimateLaneSentence : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(EstimateLaneSentence, CountsTakeTheSingularForExactlyOne)
{
    SnapshotBuilder builder;
    builder.estimated(SnapshotBuilder::daysAgo(3), GetParam().bytes, GetParam().files);
    EXPECT_EQ(laneOf(builder, 7).sentence(), QString::fromUtf8(GetParam().start) + caveat);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, EstimateLaneSentence,
    ::testing::Values(
        SentenceCase{"OneFile", 2'000, 1, "About +2 KB in 1 file on 1 day"},
        SentenceCase{"ManyFiles", 2'000, 1'500, "About +2 KB in 1,500 files on 1 day"},
        SentenceCase{"ZeroBytesUnsigned", 0, 4, "About 0 bytes in 4 files on 1 day"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EstimateLaneModel, TinyEstimatesKeepATopOfOnePointOne)
{
    SnapshotBuilder builder;
    // The largest bar is 1 byte, yet the top stays at 1.1, the same as with no estimates at all.
    builder.estimated(SnapshotBuilder::daysAgo(1), 1, 1).estimated(SnapshotBuilder::daysAgo(2), 0,
                                                                   2);
    EXPECT_EQ(laneOf(builder, 7).yDomain(), (ValueRange{0, 1.1}));
    EXPECT_EQ(laneOf(SnapshotBuilder(), 7).yDomain(), (ValueRange{0, 1.1}));
}

TEST(EstimateLaneModel, ShownOnlyWhenThePeriodInScopeHasAnEstimate)
{
    SnapshotBuilder builder;
    builder.estimated(SnapshotBuilder::daysAgo(40), 5'000, 2);
    const auto &snapshot = builder.snapshot();
    const DayRange week{SnapshotBuilder::daysAgo(6), SnapshotBuilder::today};
    const DayRange quarter{SnapshotBuilder::daysAgo(89), SnapshotBuilder::today};
    const auto &zone = SnapshotBuilder::zone();
    // The week starts at daysAgo(6), so the estimate at daysAgo(40) lies outside it. The quarter
    // starts at daysAgo(89) and includes it.
    EXPECT_FALSE(EstimateLaneModel::isShown(snapshot, week, LocationScope::all(), zone));
    EXPECT_TRUE(EstimateLaneModel::isShown(snapshot, quarter, LocationScope::all(), zone));
    EXPECT_TRUE(EstimateLaneModel::isShown(snapshot, quarter,
                                           LocationScope::location(SnapshotBuilder::id()), zone));
    // Scoping to a location with no estimates hides the lane.
    EXPECT_FALSE(EstimateLaneModel::isShown(
        snapshot, quarter, LocationScope::location({QStringLiteral("elsewhere")}), zone));
}

TEST(EstimateLaneModel, AxisLabelsAreWholeBytesCutTowardZero)
{
    // 1,999.9 cuts to 1,999 bytes, which still reads 2 KB; 0.6 cuts to 0 bytes.
    EXPECT_EQ(EstimateLaneModel::yLabel(1'999.9), "2 KB");
    EXPECT_EQ(EstimateLaneModel::yLabel(0.6), "0 bytes");
    EXPECT_EQ(EstimateLaneModel::yLabel(std::nan("")), "");
}

} // namespace
