/*
 * Checks that TrendsFigures turns a period's totals into display blocks. The parameterized rows
 * build a snapshot with checks on some days of a period, take periodTotals over that period, and
 * compare the net change block, the average block and its note, and the unknown-days note. Two
 * plain tests set PeriodTotals fields directly to check how the average is rounded and which
 * colors the blocks get. As the assertions read them, block 0 is the net change and block 3 is the
 * average.
 */
#include "SnapshotBuilder.h"

#include "ui/history/TrendsFigures.h"

#include <gtest/gtest.h>

using namespace tallyro::ui;
using tallyro::history::DayRange;
using tallyro::history::LocationScope;

namespace {

// One row is a period of `days` days with checks on `checkedDays` of them, each adding and freeing
// the given bytes. The text fields hold the expected display strings.
struct FiguresCase {
    const char *name;
    int days;
    int checkedDays;
    std::int64_t addedPerDay;
    std::int64_t freedPerDay;
    const char *net;
    const char *average;
    const char *averageNote;
    const char *unknownNote; // "" when absent
};

class TrendsFiguresTest : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(TrendsFiguresTest, FiguresCountOnlyTheCheckedDays)
{
    const FiguresCase &row = GetParam();
    // The step `days / checkedDays` uses integer division and is only evaluated inside the loop,
    // so a row with zero checked days never divides. For TwelveOfThirty the step is 30 / 12 = 2,
    // so checks land 0, 2, …, 22 days ago, all inside the period.
    SnapshotBuilder builder;
    // The checked days are spread evenly over the period.
    for (int index = 0; index < row.checkedDays; ++index)
        builder.recorded(SnapshotBuilder::daysAgo(index * (row.days / row.checkedDays)),
                         row.addedPerDay, row.freedPerDay);
    // The period runs from `days - 1` days ago through today, so it holds exactly `days` days. For
    // example, 30 gives 29 days ago to today.
    const DayRange period{SnapshotBuilder::daysAgo(row.days - 1), SnapshotBuilder::today};
    const auto totals = builder.snapshot().periodTotals(period, LocationScope::all(),
                                                        SnapshotBuilder::zone());
    const TrendsFigures figures = TrendsFigures::of(totals);

    EXPECT_EQ(figures.blocks[0].title, "Net change");
    EXPECT_EQ(figures.blocks[0].value, QString::fromUtf8(row.net));
    EXPECT_EQ(figures.blocks[3].value, QString::fromUtf8(row.average));
    EXPECT_EQ(figures.blocks[3].note, QString::fromUtf8(row.averageNote));
    // A row whose note text is non-empty expects exactly that note; otherwise the figures must
    // carry no note at all.
    if (*row.unknownNote)
        EXPECT_EQ(figures.unknownDaysNote, QString::fromUtf8(row.unknownNote));
    else
        EXPECT_FALSE(figures.unknownDaysNote);
}

// TwelveOfThirty: 12 × (5000 − 2000) = 36,000 bytes gives "+36 KB". The average is taken over the
// 12 checked days, not all 30, which gives "+3 KB", and 30 − 12 = 18 days are unknown.
// ShrinkingOverTwo: 2 × −7 = −14 and the average is −7. The lambda names each instance after its
// row.
INSTANTIATE_TEST_SUITE_P(
    Periods, TrendsFiguresTest,
    ::testing::Values(
        FiguresCase{"TwelveOfThirty", 30, 12, 5'000, 2'000, "+36 KB", "+3 KB",
                    "Across 12 of 30 days with checks",
                    "No check was recorded on 18 of these days. Those days stay unknown and "
                    "aren't counted as zero."},
        FiguresCase{"NoneOfThirty", 30, 0, 0, 0, "0 bytes", "\u2014",
                    "Across 0 of 30 days with checks",
                    "No check was recorded on 30 of these days. Those days stay unknown and "
                    "aren't counted as zero."},
        FiguresCase{"AllOfSevenBalanced", 7, 7, 9, 9, "0 bytes", "0 bytes", "Across all 7 days",
                    ""},
        FiguresCase{"ShrinkingOverTwo", 7, 2, 0, 7, "\u221214 bytes", "\u22127 bytes",
                    "Across 2 of 7 days with checks",
                    "No check was recorded on 5 of these days. Those days stay unknown and "
                    "aren't counted as zero."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TrendsFigures, AverageTruncatesTowardZero)
{
    tallyro::history::HistorySnapshot::PeriodTotals period;
    period.totals = {0, 7, 1};
    period.recordedDays = 2;
    period.dayCount = 2;
    // With 2 recorded days, −3 matches truncating −7 / 2 = −3.5 toward zero, where flooring would
    // give −4.
    EXPECT_EQ(TrendsFigures::averageDailyChange(period), -3);
    // Here every day has a check, so the note reads "all 2 days" and no unknown-days note appears.
    // The average block stays in plain ink while block 0 takes growth ink.
    period.totals = {1, 0, 1};
    const TrendsFigures figures = TrendsFigures::of(period);
    EXPECT_EQ(figures.blocks[3].color, ThemeColor::ink());
    EXPECT_EQ(figures.blocks[3].note, "Across all 2 days");
    EXPECT_EQ(figures.blocks[0].color, ThemeColor::growthInk());
    EXPECT_FALSE(figures.unknownDaysNote);
}

TEST(TrendsFigures, WithoutChecksTheAverageIsADashInSecondaryInk)
{
    tallyro::history::HistorySnapshot::PeriodTotals period;
    // Only dayCount is set, so no day counts as checked. The average turns secondary ink, and
    // blocks 1 and 2 keep their growth and reduction colors even with nothing added or freed.
    period.dayCount = 30;
    const TrendsFigures figures = TrendsFigures::of(period);
    EXPECT_EQ(figures.blocks[3].color, ThemeColor::inkSecondary());
    EXPECT_EQ(figures.blocks[0].color, ThemeColor::ink());
    EXPECT_EQ(figures.blocks[1].color, ThemeColor::growthInk());
    EXPECT_EQ(figures.blocks[2].color, ThemeColor::reductionInk());
}

} // namespace
