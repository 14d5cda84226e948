/*
 * Checks that the overview's widgets mirror in a right-to-left layout. The calendar key and the
 * page title move to the right edge, and the storage chart draws as a mirror image with its arrow
 * keys swapped. Symbols that point a direction flip, while others are drawn unchanged. Each widget
 * is painted once per direction with paintedAlone, and the two images are compared by where their
 * ink falls.
 */
#include "PaintedColumns.h"

#include "platform/SystemTimeZone.h"
#include "ui/foundation/SystemSymbol.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/frame/PageHeader.h"
#include "ui/overview/CalendarLegend.h"
#include "ui/overview/StorageChart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTest>

namespace tallyro::ui {
namespace {

using tallyro::testing::inkedColumns;
using tallyro::testing::paintedAlone;

// Counts pixels with any alpha, so both directions can be checked to draw about the same amount of
// ink.
int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0;
    return count;
}

TEST(RightToLeftTest, TheCalendarKeyKeepsItsLabelsFromTheRightEdge)
{
    CalendarLegend legend(true);
    // 200 pixels of slack beyond the hint leave room to see which edge the key hugs.
    legend.resize(legend.sizeHint().width() + 200, legend.sizeHint().height());
    const QImage leftToRight = paintedAlone(legend, Qt::LeftToRight);
    const QImage rightToLeft = paintedAlone(legend, Qt::RightToLeft);
    // The same swatches and words are drawn, only from the other edge.
    EXPECT_NEAR(inkedPixels(rightToLeft), inkedPixels(leftToRight),
                inkedPixels(leftToRight) / 20);
    // The ink counts may differ by up to a twentieth. Left to right, the ink ends more than 150
    // pixels before the right edge. Mirrored, it starts past 150 and reaches within 2 pixels of
    // the right edge.
    EXPECT_LT(inkedColumns(leftToRight).second, legend.width() - 150);
    EXPECT_GT(inkedColumns(rightToLeft).first, 150);
    EXPECT_GE(inkedColumns(rightToLeft).second, legend.width() - 2);
}

// Time runs from the right, as on the trends page: the first day's mark sits at the right, the
// values on the right, and the arrow pointing left goes to later days.
TEST(RightToLeftTest, TheStorageChartIsAMirrorImage)
{
    const QTimeZone zone = platform::SystemTimeZone::current();
    const history::LocalDay first{2025, 3, 1};
    const history::LocalDay second = first.addingDays(1, zone);
    StorageChart chart({{first, 1'000'000}, {second, 2'000'000}},
                       {first, first.addingDays(6, zone)}, 220);
    chart.resize(640, chart.heightForWidth(640));
    // The brand colour, resolved for the chart's own environment, picks out the plotted days'
    // pixels from the rest.
    const QRgb brand = ThemeColor::brand().resolve(chart.environment()).rgb();
    const auto isBrand = [brand](QRgb pixel) { return pixel == brand; };
    const auto leftToRight = tallyro::testing::columnsOf(paintedAlone(chart, Qt::LeftToRight),
                                                         isBrand);
    const auto rightToLeft = tallyro::testing::columnsOf(paintedAlone(chart, Qt::RightToLeft),
                                                         isBrand);
    ASSERT_LT(leftToRight.first, leftToRight.second);
    EXPECT_LT(leftToRight.second, chart.width() / 2) << "the two days lead the week";
    // Column x in one image should sit at width − 1 − x in the other, within 2 pixels, so each end
    // maps to the opposite end.
    EXPECT_NEAR(rightToLeft.first, chart.width() - 1 - leftToRight.second, 2);
    EXPECT_NEAR(rightToLeft.second, chart.width() - 1 - leftToRight.first, 2);

    chart.setSelectedDate(first.startDate(zone));
    // In right-to-left, Left moves from March 1 to the later March 2, and Right moves back.
    QTest::keyClick(&chart, Qt::Key_Left);
    ASSERT_TRUE(chart.selectedDate());
    EXPECT_EQ(history::LocalDay::fromDate(*chart.selectedDate(), zone), second);
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_EQ(history::LocalDay::fromDate(*chart.selectedDate(), zone), first);
}

TEST(RightToLeftTest, ThePageTitleStartsAtTheRightEdge)
{
    PageHeader header(QStringLiteral("Overview"), QStringLiteral("Friday, March 7"), {});
    header.setLayoutDirection(Qt::RightToLeft);
    header.resize(800, header.heightForWidth(800));
    // Showing the header and processing events lets its layout place the children before their
    // geometry is read.
    header.show();
    QApplication::processEvents();
    const auto *title = header.findChild<QWidget *>(QStringLiteral("pageTitle"));
    ASSERT_NE(title, nullptr);
    // The title's container ends on the header's last pixel column, 799 at this width.
    EXPECT_EQ(title->parentWidget()->geometry().right(), header.width() - 1);
}

TEST(RightToLeftTest, ArrowsPointTheOtherWay)
{
    const auto drawn = [](const QString &name, Qt::LayoutDirection direction) {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setLayoutDirection(direction);
        SystemSymbol::paint(painter, name, QRectF(0, 0, 20, 20), 20, QFont::Normal, Qt::black);
        return image;
    };
    // Where the ink sits across the symbol: past the middle, 10, it leans to the right.
    const auto inkCentre = [](const QImage &image) {
        double weighted = 0;
        double total = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Each pixel counts at its centre, x + 0.5, weighted by its alpha. An image with
                // no ink returns −1.
                weighted += (x + 0.5) * qAlpha(image.pixel(x, y));
                total += qAlpha(image.pixel(x, y));
            }
        }
        return total > 0 ? weighted / total : -1.0;
    };
    const QStringList pointing{QStringLiteral("arrow.right"), QStringLiteral("chevron.right")};
    for (const QString &name : pointing) {
        const double leftToRight = inkCentre(drawn(name, Qt::LeftToRight));
        EXPECT_GT(leftToRight, 10.1) << name.toStdString();
        // Mirroring across the 20-pixel width maps a centre c to 20 − c, within 0.1.
        EXPECT_NEAR(inkCentre(drawn(name, Qt::RightToLeft)), 20 - leftToRight, 0.1)
            << name.toStdString();
    }
    // A symbol that points nowhere is drawn as it is.
    EXPECT_EQ(drawn(QStringLiteral("pin"), Qt::RightToLeft),
              drawn(QStringLiteral("pin"), Qt::LeftToRight));
}

} // namespace
} // namespace tallyro::ui
