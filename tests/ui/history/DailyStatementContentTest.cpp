/*
 * Tests DailyStatementContent::of, which turns a DayState and optional estimate totals into the
 * daily statement's figures and text. Recorded days carry net, added and freed bytes, a
 * change-count line and optional notes. Estimated days carry an amount and a files line. Future
 * and unchecked days carry only a message and list no folders. countLineOf is also tested alone
 * for its singular and grouped plural forms.
 */
#include "ui/history/DailyStatementContent.h"

#include <gtest/gtest.h>

using namespace tallyro::ui;
using tallyro::history::ChangeTotals;
using tallyro::history::DayState;
using tallyro::history::EstimateTotals;

namespace {

TEST(DailyStatementContent, RecordedDayCarriesItsFiguresAndNotesInOrder)
{
    // recorded({5,000, 2,000, 1}, true) means 5,000 added, 2,000 freed, one change and a partial
    // day; net is 5,000 − 2,000 = 3,000.
    const auto content = DailyStatementContent::of(DayState::recorded({5'000, 2'000, 1}, true),
                                                   EstimateTotals{3'000, 1});
    EXPECT_EQ(content.kind, DayState::Kind::recorded);
    EXPECT_EQ(content.net, 3'000);
    EXPECT_EQ(content.added, 5'000);
    EXPECT_EQ(content.freed, 2'000);
    EXPECT_EQ(content.countLine, "1 recorded change");
    EXPECT_EQ(content.partialNote,
              "Some folders couldn't be checked. Your last results are still available.");
    EXPECT_EQ(content.alsoEstimatedNote,
              "Also estimated from file dates for locations Tallyro wasn't checking yet: about "
              "3 KB in 1 files. Not included above.");
    EXPECT_TRUE(content.showsFolders());
}

TEST(DailyStatementContent, BalancedCompleteDayHasNoNotes)
{
    const auto content =
        DailyStatementContent::of(DayState::recorded({7, 7, 2'345}, false), std::nullopt);
    EXPECT_EQ(content.net, 0);
    // 2,345 is grouped with a comma.
    EXPECT_EQ(content.countLine, "2,345 recorded changes");
    EXPECT_FALSE(content.partialNote);
    EXPECT_FALSE(content.alsoEstimatedNote);
}

struct CountCase {
    std::int64_t count;
    const char *text;
};

class RecordedCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(RecordedCount, SingularForExactlyOne)
{
    // Only a count of exactly one takes the singular; zero stays plural.
    EXPECT_EQ(DailyStatementContent::countLineOf(GetParam().count),
              QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Counts, RecordedCount,
                         ::testing::Values(CountCase{0, "0 recorded changes"},
                                           CountCase{1, "1 recorded change"},
                                           CountCase{2, "2 recorded changes"},
                                           CountCase{1'000, "1,000 recorded changes"}));

struct EstimatedCase {
    const char *name;
    EstimateTotals totals;
    const char *amount;
    const char *files;
};

class EstimatedDay : public ::testing::TestWithParam<EstimatedCase> {};

TEST_P(EstimatedDay, StatesTheAmountAndTheFiles)
{
    const auto content = DailyStatementContent::of(DayState::estimated(GetParam().totals),
                                                   std::nullopt);
    EXPECT_EQ(content.kind, DayState::Kind::estimated);
    EXPECT_EQ(content.estimateAmount, QString::fromUtf8(GetParam().amount));
    EXPECT_EQ(content.estimateFilesLine, QString::fromUtf8(GetParam().files));
    EXPECT_TRUE(content.showsFolders());
}

INSTANTIATE_TEST_SUITE_P(
    Files, EstimatedDay,
    ::testing::Values(
        EstimatedCase{"OneFile", {4'000, 1}, "About +4 KB",
                      "1 file created on this date and still here when Tallyro started."},
        EstimatedCase{"ManyFiles", {0, 1'200}, "About 0 bytes",
                      "1,200 files created on this date and still here when Tallyro started."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DailyStatementContent, FutureAndUncheckedDaysSayWhyAndListNoFolders)
{
    const auto future = DailyStatementContent::of(DayState::future(), std::nullopt);
    EXPECT_EQ(future.message, "This date hasn't happened yet.");
    EXPECT_FALSE(future.showsFolders());
    // The estimate totals passed with an unchecked day are ignored, so no note comes from them.
    const auto unchecked = DailyStatementContent::of(DayState::noCheck(), EstimateTotals{1, 1});
    EXPECT_EQ(unchecked.message, "No check recorded for this date.");
    EXPECT_FALSE(unchecked.alsoEstimatedNote);
    EXPECT_FALSE(unchecked.showsFolders());
}

} // namespace
