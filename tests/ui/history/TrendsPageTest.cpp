/*
 * Checks the trends page against the model it shows: its subtitle, that its chart and figure
 * blocks follow each range the model is set to, that the estimate lane shows only when
 * EstimateLaneModel says so, and that the arrow keys and Escape move and clear the chart's
 * selected day. The page is built on ExampleModel's m_model, so each setRange call is already
 * reflected by the time the assertions read the page.
 */
#include "ExampleModel.h"

#include "ui/frame/ParagraphText.h"
#include "ui/history/DailyBarsChart.h"
#include "ui/history/EstimateLane.h"
#include "ui/history/MetricBlock.h"
#include "ui/history/TrendsPage.h"

#include <QApplication>
#include <QTest>

using namespace tallyro;
using namespace tallyro::ui;
using history::LocalDay;

namespace {

TEST(TrendsPageSubtitle, NamesThePeriod)
{
    // A month ending Mar 20, 2025 starts Feb 19: 10 days of February (19–28) plus 20 of March make
    // 30 days inclusive. The label is joined by a middle dot and an en dash.
    EXPECT_EQ(TrendsPage::subtitle(app::TrendRange::month, {{2025, 2, 19}, {2025, 3, 20}}),
              "Last 30 days \u00b7 Feb 19 \u2013 Mar 20");
}

class TrendsPageTest : public ExampleModel {
protected:
    // Built from m_model after the base fixture is constructed, so it exists before any test
    // changes the range.
    TrendsPage m_page{m_model};
};

TEST_F(TrendsPageTest, PeriodLengthFollowsTheModel)
{
    for (const app::TrendRange range : app::allTrendRanges) {
        m_model.setRange(range);
        // The chart holds one entry per day of the range, and its last entry is the history's
        // today.
        ASSERT_EQ(m_page.chart()->model().entries().size(),
                  std::size_t(app::lengthInDays(range)));
        EXPECT_EQ(m_page.chart()->model().entries().back().day, m_model.history().today);
        const auto period = app::daysEndingOn(range, m_model.history().today, m_model.calendar());
        // The expected figures are recomputed from the same history, scope and calendar. The page
        // must show the same average (block 3) and show the unknown-days note exactly when the
        // figures have one.
        const auto figures = TrendsFigures::of(
            m_model.history().periodTotals(period, m_model.scope(), m_model.calendar()));
        EXPECT_EQ(m_page.blocks()[3]->value(), figures.blocks[3].value);
        EXPECT_EQ(m_page.unknownDaysNote()->isVisibleTo(&m_page),
                  figures.unknownDaysNote.has_value());
    }
}

TEST_F(TrendsPageTest, EstimateLaneOnlyWhenThePeriodHasEstimates)
{
    for (const app::TrendRange range : app::allTrendRanges) {
        m_model.setRange(range);
        const auto period = app::daysEndingOn(range, m_model.history().today, m_model.calendar());
        EXPECT_EQ(m_page.estimateLane()->isVisibleTo(&m_page),
                  EstimateLaneModel::isShown(m_model.history(), period, m_model.scope(),
                                             m_model.calendar()));
    }
    // Quarter is asserted directly so the loop can't pass merely because no range has estimates.
    m_model.setRange(app::TrendRange::quarter);
    EXPECT_TRUE(m_page.estimateLane()->isVisibleTo(&m_page))
        << "the example's 90 days reach back before its first checks";
}

TEST_F(TrendsPageTest, KeysMoveTheChartsSelectionOneDayAtATime)
{
    m_model.setRange(app::TrendRange::week);
    DailyBarsChart *chart = m_page.chart();
    // The first Left press selects today, the latest day, instead of moving. The second press
    // steps one day back, and Escape clears the selection.
    QTest::keyClick(chart, Qt::Key_Left);
    ASSERT_TRUE(chart->selectedDate());
    EXPECT_EQ(LocalDay::fromDate(*chart->selectedDate(), m_model.calendar()),
              m_model.history().today);
    QTest::keyClick(chart, Qt::Key_Left);
    EXPECT_EQ(LocalDay::fromDate(*chart->selectedDate(), m_model.calendar()),
              m_model.history().today.addingDays(-1, m_model.calendar()));
    QTest::keyClick(chart, Qt::Key_Escape);
    EXPECT_FALSE(chart->selectedDate());
}

} // namespace
