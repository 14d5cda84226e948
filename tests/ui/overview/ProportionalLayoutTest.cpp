/*
 * Checks how ProportionalLayout shares a row. The gaps between items are taken off first and the
 * rest is split by ratio, each frame's left edge sitting one gap past the previous frame's right
 * edge. A table of cases covers the overview's own summary rows and the edge cases: more or fewer
 * items than ratios, zero ratios, gaps wider than the row, and nothing to place. Fixed-height
 * widgets show the layout giving every item the tallest item's height.
 */
#include "ui/overview/OverviewPage.h"
#include "ui/overview/ProportionalLayout.h"
#include "ui/overview/SummaryBlocks.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <QWidget>

using namespace tallyro::ui;

namespace {

struct WidthCase {
    std::string name;
    std::vector<double> ratios;
    std::size_t count;
    double width;
    std::vector<double> widths;
    std::vector<double> lefts;
};

// Lets GoogleTest print a failing case by its name.
void PrintTo(const WidthCase &example, std::ostream *stream)
{
    printNamedCase(example, stream);
}

// Ratios come from SummaryBlocks' arrangements, so the cases follow the real summary rows.
const std::vector<double> wideSummary = SummaryBlocks::arrangement(WidthClass::wide).rows[0].ratios;
const std::vector<double> mediumSummary =
    SummaryBlocks::arrangement(WidthClass::medium).rows[0].ratios;
const std::vector<double> narrowPair = SummaryBlocks::arrangement(WidthClass::narrow).rows[1].ratios;

class ProportionalWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ProportionalWidths, DivideTheWidthLeftAfterTheGaps)
{
    const WidthCase &example = GetParam();
    // The gap is 12 in every case. For the narrow pair at 600, 600 − 12 = 588 splits into 294
    // each, and the second frame starts at 294 + 12 = 306.
    const std::vector<double> widths =
        ProportionalLayout::widths(example.ratios, 12, example.count, example.width);
    ASSERT_EQ(widths.size(), example.widths.size());
    const std::vector<QRectF> frames = ProportionalLayout::frames(
        example.ratios, 12, example.count, QRectF(0, 0, example.width, 80));
    for (std::size_t index = 0; index < widths.size(); ++index) {
        EXPECT_NEAR(widths[index], example.widths[index], 0.005) << index;
        EXPECT_NEAR(frames[index].left(), example.lefts[index], 0.005) << index;
        EXPECT_EQ(frames[index].height(), 80);
    }
}

// Worked cases: three items at 324 lose two gaps, 24, leaving 150 per ratio. Two items with {1, 3,
// 5} at 412 lose one gap and split 400 by 1:3 into 100 and 300. In a row 20 wide, the 24 of gaps
// leave nothing, so the widths are 0 while the lefts still step by 12.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProportionalWidths,
    ::testing::Values(
        WidthCase{"wide summary at 1000", wideSummary, 4, 1000,
                  {277.01, 177.29, 177.29, 332.41}, {0, 289.01, 478.30, 667.59}},
        WidthCase{"medium summary at 900", mediumSummary, 3, 900,
                  {384.21, 245.89, 245.89}, {0, 396.21, 654.11}},
        WidthCase{"narrow pair at 600", narrowPair, 2, 600, {294, 294}, {0, 306}},
        // More items than ratios: every item counts in the gaps, only the first are placed.
        WidthCase{"extra items", {1, 1}, 3, 324, {150, 150}, {0, 162}},
        // Fewer items than ratios: only the first ratios share the whole width.
        WidthCase{"fewer items", {1, 3, 5}, 2, 412, {100, 300}, {0, 112}},
        WidthCase{"all ratios zero", {0, 0}, 2, 500, {0, 0}, {0, 12}},
        WidthCase{"gaps wider than the row", {1, 1, 1}, 3, 20, {0, 0, 0}, {0, 12, 24}},
        WidthCase{"no items", {1, 1}, 0, 500, {}, {}},
        WidthCase{"no ratios", {}, 2, 500, {}, {}}),
    CaseName());

TEST(ProportionalLayoutTest, MiddleRowOfTheWideOverviewTakes45To30To25)
{
    // The three widths add to 1000, so the two gaps take the remaining 56 of 1056.
    const std::vector<double> widths = ProportionalLayout::widths(
        OverviewPage::middleRatios(), OverviewPage::middleSpacing, 3, 1056);
    ASSERT_EQ(widths.size(), 3U);
    EXPECT_DOUBLE_EQ(widths[0], 450);
    EXPECT_DOUBLE_EQ(widths[1], 300);
    EXPECT_DOUBLE_EQ(widths[2], 250);
}

// A child that needs a given height, whatever width it is offered.
class FixedHeight final : public QWidget {
public:
    explicit FixedHeight(int height) : m_height(height) {}
    QSize sizeHint() const override { return {40, m_height}; }

private:
    int m_height;
};

TEST(ProportionalLayoutTest, EveryItemIsAsHighAsTheTallestAndPlacedByItsRatio)
{
    QWidget row;
    auto *layout = new ProportionalLayout({1, 2, 1}, 10, &row);
    auto *low = new FixedHeight(30);
    auto *high = new FixedHeight(90);
    auto *middle = new FixedHeight(50);
    layout->addWidget(low);
    layout->addWidget(high);
    layout->addWidget(middle);
    // The size hint reports a width of 1000 whatever the children, and the tallest child's 90 as
    // its height.
    EXPECT_EQ(layout->sizeHint(), QSize(1000, 90));
    EXPECT_EQ(layout->heightForWidth(420), 90);
    // At 420 the two gaps take 20, and 400 splits 1:2:1 into 100, 200 and 100, with lefts at 0,
    // 110 and 320.
    row.resize(420, layout->heightForWidth(420));
    layout->setGeometry(row.rect());
    EXPECT_EQ(low->geometry(), QRect(0, 0, 100, 90));
    EXPECT_EQ(high->geometry(), QRect(110, 0, 200, 90));
    EXPECT_EQ(middle->geometry(), QRect(320, 0, 100, 90));
}

TEST(ProportionalLayoutTest, AnEmptyRowHasNoHeight)
{
    ProportionalLayout layout({1, 1}, 12);
    // With no items the hint keeps the width of 1000 but has no height.
    EXPECT_EQ(layout.sizeHint(), QSize(1000, 0));
    EXPECT_EQ(layout.count(), 0);
}

} // namespace
