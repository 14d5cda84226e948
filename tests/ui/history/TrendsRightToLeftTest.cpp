/*
 * Checks that the trends charts mirror in right-to-left layout. The day axes' plot rectangle and
 * bar spans are reflections across the chart's width, and the painted growth bars occupy the
 * mirrored columns. The arrow keys reverse, and the swatch key and a caption start at the right
 * edge. The fixture builds its bars chart from the example model's last 30 days; the pixel tests
 * paint a widget alone in each direction and compare the columns holding ink.
 */
#include "ExampleModel.h"
#include "PaintedColumns.h"

#include "ui/foundation/ThemeColor.h"
#include "ui/frame/ParagraphText.h"
#include "ui/history/DailyBarsChart.h"
#include "ui/history/SwatchKey.h"
#include "ui/overview/DayChartAxes.h"
#include "ui/overview/StorageChartModel.h"

#include <QTest>

using namespace tallyro;
using namespace tallyro::ui;
using history::LocalDay;

namespace {

using tallyro::testing::columnsOf;
using tallyro::testing::inkedColumns;
using tallyro::testing::paintedAlone;

class TrendsRightToLeftTest : public ExampleModel {
protected:
    // Returns the `count` days ending today, oldest first. For example, count 3 gives today−2,
    // today−1, today.
    std::vector<LocalDay> lastDays(int count) const
    {
        std::vector<LocalDay> days;
        for (int back = count - 1; back >= 0; --back)
            days.push_back(m_model.history().today.addingDays(-back, m_model.calendar()));
        return days;
    }

    DailyBarsChartModel chartModel() const
    {
        return DailyBarsChartModel(m_model.history(), lastDays(30), m_model.scope(),
                                   m_model.calendar());
    }
};

TEST_F(TrendsRightToLeftTest, DaysRunFromTheRightWithTheValuesOnTheRight)
{
    // Both axes share the 0–1000 value domain and a fixed label, so only the direction differs.
    const DayChartAxes leftToRight({0, 1000}, [](double) { return u"+1 KB"_qs; }, {},
                                   Qt::LeftToRight);
    const DayChartAxes rightToLeft({0, 1000}, [](double) { return u"+1 KB"_qs; }, {},
                                   Qt::RightToLeft);
    const QSizeF chart(600, 200);
    const QRectF plot = leftToRight.plotRect(chart);
    const QRectF mirrored = rightToLeft.plotRect(chart);
    EXPECT_GT(plot.left(), 20) << "room for the value labels on the left";
    // Mirroring across the width: in a 600-wide chart, a plot spanning, say, 40 to 590 becomes 10
    // to 560.
    EXPECT_DOUBLE_EQ(mirrored.left(), chart.width() - plot.right());
    EXPECT_DOUBLE_EQ(mirrored.right(), chart.width() - plot.left());

    const history::DayRange range{lastDays(7).front(), lastDays(7).back()};
    const auto domain = StorageChartModel::xDomain(range, m_model.calendar());
    const ChartMapping forwards = leftToRight.mapping(chart, domain, {0, 1});
    const ChartMapping backwards = rightToLeft.mapping(chart, domain, {0, 1});
    for (const LocalDay day : lastDays(7)) {
        const auto [left, width] = DayChartAxes::barSpan(forwards, day, m_model.calendar());
        const auto [rightToLeftLeft, rightToLeftWidth] =
            DayChartAxes::barSpan(backwards, day, m_model.calendar());
        // A right-to-left bar's left edge is the width minus the right edge of the same bar in
        // left-to-right. The 1e-6 tolerance absorbs floating-point rounding.
        EXPECT_NEAR(rightToLeftLeft, chart.width() - (left + width), 1e-6);
        EXPECT_NEAR(rightToLeftWidth, width, 1e-6);
    }
    // A pointer over a day finds that day either way.
    const double firstDay = backwards.xForDay(range.lowerBound, m_model.calendar());
    // In right-to-left the earliest day sits to the right of the latest, and instantAt maps its x
    // back to that same day.
    EXPECT_GT(firstDay, backwards.xForDay(range.upperBound, m_model.calendar()));
    EXPECT_EQ(LocalDay::fromDate(backwards.instantAt(firstDay), m_model.calendar()),
              range.lowerBound);
}

TEST_F(TrendsRightToLeftTest, TheBarsAreAMirrorImage)
{
    DailyBarsChart chart(chartModel());
    chart.resize(640, DailyBarsChart::chartHeight);
    // Only pixels exactly equal to the resolved growth fill count, so axes and labels don't shift
    // the measured columns.
    const QRgb growth = ThemeColor::growthFill().resolve(chart.environment()).rgb();
    const auto isGrowth = [growth](QRgb pixel) { return pixel == growth; };
    const auto leftToRight = columnsOf(paintedAlone(chart, Qt::LeftToRight), isGrowth);
    const auto rightToLeft = columnsOf(paintedAlone(chart, Qt::RightToLeft), isGrowth);
    // columnsOf returns the first and last column holding such pixels. The assertion that first is
    // below second proves some growth was painted.
    ASSERT_LT(leftToRight.first, leftToRight.second) << "the example added space";
    // The value labels take the other side, so an unmirrored chart is told apart.
    EXPECT_NEAR(rightToLeft.first, chart.width() - 1 - leftToRight.second, 1);
    EXPECT_NEAR(rightToLeft.second, chart.width() - 1 - leftToRight.first, 1);
}

TEST_F(TrendsRightToLeftTest, TheArrowPointingLeftMovesToLaterDays)
{
    DailyBarsChart chart(chartModel());
    chart.setLayoutDirection(Qt::RightToLeft);
    const LocalDay today = m_model.history().today;
    // In right-to-left, Right acts as Left does in left-to-right: the first press selects today
    // and the second moves a day earlier. Then Left returns to today.
    QTest::keyClick(&chart, Qt::Key_Right);
    ASSERT_TRUE(chart.selectedDate());
    EXPECT_EQ(LocalDay::fromDate(*chart.selectedDate(), m_model.calendar()), today);
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_EQ(LocalDay::fromDate(*chart.selectedDate(), m_model.calendar()),
              today.addingDays(-1, m_model.calendar()));
    QTest::keyClick(&chart, Qt::Key_Left);
    EXPECT_EQ(LocalDay::fromDate(*chart.selectedDate(), m_model.calendar()), today);
}

TEST(TrendsLegendRightToLeft, TheKeyStartsAtTheRightEdge)
{
    SwatchKey key({{ThemeColor::growthFill(), 1, u"Space added"_qs},
                   {ThemeColor::reductionFill(), 1, u"Space freed"_qs}});
    // The 200 spare pixels make visible which edge the key starts from.
    key.resize(key.sizeHint().width() + 200, key.sizeHint().height());
    const auto leftToRight = inkedColumns(paintedAlone(key, Qt::LeftToRight));
    const auto rightToLeft = inkedColumns(paintedAlone(key, Qt::RightToLeft));
    // Left-to-right ink starts at column 0 or 1 and ends at least 150 pixels short of the right
    // end. Right-to-left ink starts past 150 and reaches within 2 pixels of the edge.
    EXPECT_LE(leftToRight.first, 1);
    EXPECT_LT(leftToRight.second, key.width() - 150);
    EXPECT_GT(rightToLeft.first, 150);
    EXPECT_GE(rightToLeft.second, key.width() - 2);
}

TEST(TrendsCaptionRightToLeft, AnUntranslatedCaptionStartsAtTheRightEdge)
{
    // The English text has no translation, yet in right-to-left it must still start at the right
    // edge.
    ParagraphText caption(u"Folders with the biggest net change in this period"_qs,
                          TLText::caption, ThemeColor::inkSecondary());
    caption.resize(caption.sizeHint().width() + 200, caption.sizeHint().height());
    const auto leftToRight = inkedColumns(paintedAlone(caption, Qt::LeftToRight));
    const auto rightToLeft = inkedColumns(paintedAlone(caption, Qt::RightToLeft));
    EXPECT_LT(leftToRight.second, caption.width() - 150);
    EXPECT_GT(rightToLeft.first, 150);
}

} // namespace
