/*
 * Checks how a usable width and a text-size factor map to narrow, medium or wide, and how the
 * scroller reserve is taken from a width. It also checks that a page scroll keeps its column and
 * class steady as its vertical scroll bar comes and goes. The case table shows the boundaries
 * scaling with the text factor: at standard size they sit at 924 and 1244, the larger sizes move
 * them upward, and factors below one give the standard boundaries.
 */
#include "ui/foundation/TextSize.h"
#include "ui/frame/PageScroll.h"
#include "ui/frame/WidthClass.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace tallyro::ui {
namespace {

TEST(WidthClassTest, BoundariesAtEachTextSize)
{
    struct Case {
        TextSize size;
        double usable;
        WidthClass expected;
    };
    const std::vector<Case> cases{
        {TextSize::standard, 1244, WidthClass::wide},
        {TextSize::standard, 1243.9, WidthClass::medium},
        {TextSize::standard, 924, WidthClass::medium},
        {TextSize::standard, 923.9, WidthClass::narrow},
        {TextSize::large, 1385.6, WidthClass::wide},
        {TextSize::large, 1385.5, WidthClass::medium},
        {TextSize::large, 1027.2, WidthClass::medium},
        {TextSize::large, 1027.1, WidthClass::narrow},
        {TextSize::extraLarge, 1539, WidthClass::wide},
        {TextSize::extraLarge, 1538.9, WidthClass::medium},
        {TextSize::extraLarge, 1244, WidthClass::medium},
        {TextSize::extraLarge, 1139, WidthClass::medium},
        {TextSize::extraLarge, 1138.9, WidthClass::narrow},
        {TextSize::standard, 0, WidthClass::narrow},
    };
    for (const Case &test : cases) {
        EXPECT_EQ(widthClassFor(test.usable, textSizeFactor(test.size)), test.expected)
            << test.usable << " at " << textSizeFactor(test.size);
    }
}

TEST(WidthClassTest, ScalesBelowOneAreNotDividedBy)
{
    EXPECT_EQ(widthClassFor(1000, 0.5), WidthClass::medium);
    EXPECT_EQ(widthClassFor(923, 0.5), WidthClass::narrow);
}

TEST(WidthClassTest, UsableWidthLeavesTheScrollerReserveAndNeverGoesBelowZero)
{
    EXPECT_EQ(usableWidth(1000, 15), 985);
    EXPECT_EQ(usableWidth(1000, 0), 1000);
    // 10 less 15 would be negative, so usableWidth gives 0, which is narrow.
    EXPECT_EQ(usableWidth(10, 15), 0);
    EXPECT_EQ(widthClassFor(usableWidth(10, 15), 1.0), WidthClass::narrow);
}

// The column of a page that is one pixel short of wide: a scroll bar coming or going must
// change neither its width nor its class.
TEST(WidthClassTest, AScrollBarComingOrGoingKeepsTheClassAndTheColumn)
{
    PageScroll page;
    const double reserve = PageScroll::scrollerGutterWidth(*page.style());
    EXPECT_EQ(page.scrollerReserve(), reserve);
    auto *tall = new QLabel(QStringLiteral("tall"));
    page.addSection(tall);
    // 1244 is the standard wide boundary. Adding the gutter width gives a page whose column is
    // exactly wide with the reserve kept.
    const int pageWidth = static_cast<int>(1244 + reserve);
    page.resize(pageWidth, 600);
    page.show();
    QApplication::processEvents();
    ASSERT_EQ(page.widthClass(), WidthClass::wide);
    const int columnWidth = page.column()->width();
    EXPECT_EQ(columnWidth, pageWidth - static_cast<int>(reserve));

    std::vector<WidthClass> seen;
    QObject::connect(&page, &PageScroll::widthClassChanged,
                     [&](WidthClass widthClass) { seen.push_back(widthClass); });
    // Alternating tall and short content makes the scroll bar appear and disappear. The column
    // width must not change and no widthClassChanged may be emitted.
    for (int height : {2000, 10, 2000, 10}) {
        tall->setFixedHeight(height);
        QApplication::processEvents();
        EXPECT_EQ(page.column()->width(), columnWidth);
    }
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(page.widthClass(), WidthClass::wide);

    // One pixel less puts the column below 1244 and must emit a single change to medium.
    page.resize(pageWidth - 1, 600);
    QApplication::processEvents();
    EXPECT_EQ(page.widthClass(), WidthClass::medium);
    EXPECT_EQ(seen, std::vector{WidthClass::medium});
}

} // namespace
} // namespace tallyro::ui
