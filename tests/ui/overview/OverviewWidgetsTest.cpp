/*
 * Drives the overview widgets through real Qt input and checks what they emit and report: the
 * month calendar, a single day cell, the storage chart, the month navigator and the calendar key.
 * Clicks and key presses go through QTest and pointer moves through hover. QSignalSpy records the
 * requests the widgets send, so each test checks the request itself rather than any page reacting
 * to it. The marchInputs and weekSeries helpers supply fixed data, and the expected texts are
 * built from their numbers, such as the added bytes in a day's spoken name and the growth in the
 * chart's description.
 */
#include "ui/foundation/StyledButton.h"
#include "ui/overview/CalendarLegend.h"
#include "ui/overview/ChevronButton.h"
#include "ui/overview/DayCell.h"
#include "ui/overview/MonthCalendar.h"
#include "ui/overview/MonthNavigator.h"
#include "ui/overview/StorageChart.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace tallyro::ui;
using tallyro::history::ChangeTotals;
using tallyro::history::DayState;
using tallyro::history::EstimateTotals;
using tallyro::history::LocalDay;

namespace {

// Shared by the chart's day-to-position mapping, so day boundaries follow the machine's local
// zone.
const QTimeZone zone = QTimeZone::systemTimeZone();

MonthCalendarModel::Inputs marchInputs(LocalDay selected)
{
    // Saved history from March 3 through today, March 20 2025.
    return {{2025, 3, 1},
            selected,
            {2025, 3, 20},
            {2025, 3, 3},
            [](LocalDay day) {
                // Days after today report as future. Every other day is recorded with day × 1000
                // in its first total, so March 10 adds 10,000 bytes, which its cell speaks as
                // "Added 10 KB".
                if (day > LocalDay{2025, 3, 20})
                    return DayState::future();
                return DayState::recorded(ChangeTotals{day.day * 1'000, 0, 1}, false);
            },
            [](LocalDay) { return std::optional<EstimateTotals>(); },
            true};
}

// Six daily sizes for March 1 to 7 with March 4 missing, each 1,000,000,000 plus day × 10,000,000
// bytes. March 1 holds 1.01 GB and March 7 holds 1.07 GB, so the chart describes growth of 60.0 MB
// to 1.1 GB.
StorageChartModel::Series weekSeries()
{
    StorageChartModel::Series series;
    for (int day = 1; day <= 7; ++day) {
        // Skipping day 4 leaves a gap that the arrow keys have to step over.
        if (day != 4)
            series.push_back({LocalDay{2025, 3, day}, 1'000'000'000 + day * 10'000'000});
    }
    return series;
}

// Sends a move with no buttons straight to the widget with sendEvent, so its hover handling has
// already run when this returns.
void hover(QWidget &widget, QPointF position)
{
    QMouseEvent move(QEvent::MouseMove, position, widget.mapToGlobal(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
}

} // namespace

TEST(MonthCalendarWidget, ClicksAndArrowKeysAskForADay)
{
    MonthCalendar calendar(marchInputs({2025, 3, 10}));
    calendar.resize(280, calendar.heightForWidth(280));
    QSignalSpy selected(&calendar, &MonthCalendar::daySelected);

    DayCell *twelfth = calendar.cellFor({2025, 3, 12});
    ASSERT_NE(twelfth, nullptr);
    EXPECT_FALSE(twelfth->geometry().isEmpty());
    QTest::mouseClick(twelfth, Qt::LeftButton);
    // Up moves a week back from the day the inputs select, not from the clicked one. A click
    // leaves the selection at March 10, so the request is for March 3.
    QTest::keyClick(&calendar, Qt::Key_Up);
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected[0][0].value<LocalDay>(), (LocalDay{2025, 3, 12}));
    EXPECT_EQ(selected[1][0].value<LocalDay>(), (LocalDay{2025, 3, 3}));

    // Future days and days before the saved history can't be chosen; neither can keys leave it.
    QTest::mouseClick(calendar.cellFor({2025, 3, 25}), Qt::LeftButton);
    QTest::mouseClick(calendar.cellFor({2025, 3, 2}), Qt::LeftButton);
    calendar.setInputs(marchInputs({2025, 3, 3}));
    // With March 3 selected, Left would reach March 2, which is before the saved history, so the
    // spy still holds only the two earlier requests.
    QTest::keyClick(&calendar, Qt::Key_Left);
    EXPECT_EQ(selected.size(), 2);
    EXPECT_EQ(calendar.accessibleName(), "Storage history for March 2025");
}

TEST(MonthCalendarWidget, ACallerMayMoveTheMonthWhileACellHandlesItsClick)
{
    MonthCalendarModel::Inputs march = marchInputs({2025, 3, 10});
    march.today = {2025, 3, 31};
    march.state = [](LocalDay) { return DayState::recorded(ChangeTotals{1, 0, 1}, false); };
    MonthCalendar calendar(march);
    calendar.resize(280, calendar.heightForWidth(280));
    // The slot replaces the calendar's inputs while the clicked cell's handler is still running.
    // The calendar as context object ties the connection to its lifetime.
    QObject::connect(&calendar, &MonthCalendar::daySelected, &calendar, [&](LocalDay) {
        MonthCalendarModel::Inputs april = march;
        april.month = {2025, 4, 1};
        calendar.setInputs(std::move(april));
    });
    // April's grid ends before the place of March 31, so that cell goes while it handles
    // the click.
    DayCell *last = calendar.cellFor({2025, 3, 31});
    ASSERT_NE(last, nullptr);
    QTest::mouseClick(last, Qt::LeftButton);
    // Runs the deferred deletions posted during the click, so a cell removed while handling it is
    // destroyed before the lookups below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(calendar.cellFor({2025, 3, 31}), nullptr);
    ASSERT_NE(calendar.cellFor({2025, 4, 30}), nullptr);
    EXPECT_EQ(calendar.accessibleName(), "Storage history for April 2025");
}

TEST(MonthCalendarWidget, CellsSpeakTheirDayAndShowTheSelection)
{
    MonthCalendar calendar(marchInputs({2025, 3, 10}));
    DayCell *selected = calendar.cellFor({2025, 3, 10});
    EXPECT_TRUE(selected->isChecked());
    EXPECT_EQ(selected->toolTip(), selected->accessibleName());
    EXPECT_TRUE(selected->accessibleName().startsWith("Monday, March 10, 2025. Added 10 KB"));
    // A click does not toggle the selection; only new inputs do.
    QTest::mouseClick(selected, Qt::LeftButton);
    EXPECT_TRUE(selected->isChecked());
    EXPECT_FALSE(calendar.cellFor({2025, 3, 11})->isChecked());
    // March 21 comes after today, March 20, so its cell is disabled.
    EXPECT_FALSE(calendar.cellFor({2025, 3, 21})->isEnabled());
}

TEST(DayCellWidget, TakesItsColoursFromTheAppearanceWhenPainting)
{
    DayCellModel model;
    model.day = {2025, 3, 7};
    model.state = DayState::recorded(ChangeTotals{5, 5, 2}, false);
    DayCell cell(model);
    cell.resize(30, 30);
    // Applies the scheme, renders the cell offscreen with grab and reads a pixel near its corner,
    // inside the cell's fill.
    const auto fillAt = [&cell](ColorScheme scheme) {
        cell.setEnvironment({scheme, false, 1.0});
        return QColor(cell.grab().toImage().pixel(3, 3));
    };
    EXPECT_EQ(fillAt(ColorScheme::dark), QColor(0x1B323C));
    EXPECT_EQ(fillAt(ColorScheme::light), QColor(0xDFE3DF));
}

TEST(StorageChartWidget, PointerAndArrowKeysSelectADay)
{
    StorageChart chart(weekSeries(), {{2025, 3, 1}, {2025, 3, 7}}, 220);
    chart.resize(500, chart.heightForWidth(500));
    EXPECT_EQ(chart.accessibleName(), "Tracked files over time");
    EXPECT_EQ(chart.accessibleDescription(),
              "Tracked files grew by 60.0 MB, to 1.1 GB between Mar 1 and Mar 7.");

    const ChartMapping mapping = chart.mapping();
    // Two pixels left of March 5's position, halfway up the plot. The hover still lands on March
    // 5, the nearest day.
    const double overFifth = mapping.xForDay({2025, 3, 5}, zone) - 2;
    hover(chart, QPointF(overFifth, mapping.plot().center().y()));
    ASSERT_TRUE(chart.selectedDate());
    EXPECT_EQ(chart.model().selectedPoint(chart.selectedDate())->day, (LocalDay{2025, 3, 5}));

    // Left skips the missing March 4 and lands on March 3. The four Rights then go to 5, 6 and 7
    // and stay on 7, the last point.
    QTest::keyClick(&chart, Qt::Key_Left);
    EXPECT_EQ(chart.model().selectedPoint(chart.selectedDate())->day, (LocalDay{2025, 3, 3}));
    QTest::keyClick(&chart, Qt::Key_Right);
    QTest::keyClick(&chart, Qt::Key_Right);
    QTest::keyClick(&chart, Qt::Key_Right);
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_EQ(chart.model().selectedPoint(chart.selectedDate())->day, (LocalDay{2025, 3, 7}));

    // Leaving the widget clears the selection.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&chart, &leave);
    EXPECT_FALSE(chart.selectedDate());
}

TEST(StorageChartWidget, KeepsASelectionAcrossANewSeriesAndGrowsForItsCaption)
{
    StorageChart chart(weekSeries(), {{2025, 3, 1}, {2025, 3, 7}}, 220);
    chart.setSelectedDate(LocalDay{2025, 3, 2}.startDate(zone));
    // Empties the series over the same range. The selected date survives, but no point matches it
    // any more.
    chart.setSeries({}, {{2025, 3, 1}, {2025, 3, 7}});
    EXPECT_TRUE(chart.selectedDate());
    EXPECT_FALSE(chart.model().selectedPoint(chart.selectedDate()));
    EXPECT_EQ(chart.accessibleDescription(), "No checks recorded in this range.");
    // With its caption the chart asks for more than 228 at a width of 500. A 60-pixel width asks
    // for more height still.
    EXPECT_GT(chart.heightForWidth(500), 228);
    EXPECT_GT(chart.heightForWidth(60), chart.heightForWidth(500));
}

TEST(MonthNavigatorWidget, DisabledChevronsAskForNothing)
{
    // The false argument leaves out the Today button, so the navigator has no StyledButton child.
    MonthNavigator navigator({2025, 3, 1}, false);
    EXPECT_FALSE(navigator.showsToday());
    EXPECT_EQ(navigator.findChildren<StyledButton *>().size(), 0);
    EXPECT_EQ(navigator.title(), "March 2025");
    QSignalSpy changes(&navigator, &MonthNavigator::monthChangeRequested);
    auto *previous = navigator.findChild<ChevronButton *>("previousMonth");
    auto *next = navigator.findChild<ChevronButton *>("nextMonth");
    ASSERT_TRUE(previous && next);
    EXPECT_EQ(previous->accessibleName(), "Previous month");

    // Back is disabled before the first click and forward only after the second, so only the
    // forward click in between is requested, with +1.
    navigator.setCanGoBack(false);
    QTest::mouseClick(previous, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    navigator.setCanGoForward(false);
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toInt(), 1);
}

TEST(MonthNavigatorWidget, TodayButtonWhenAsked)
{
    // With true, the navigator carries a Today button, found by its object name.
    MonthNavigator navigator({2025, 3, 1}, true);
    QSignalSpy today(&navigator, &MonthNavigator::todayRequested);
    auto *button = navigator.findChild<StyledButton *>("todayButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Today");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(today.size(), 1);
}

TEST(CalendarLegendWidget, FiveOrSixEntriesInARowOrAColumn)
{
    // Without estimates the key has five entries. With them, "Estimated" is added last as a sixth.
    EXPECT_EQ(CalendarLegend::entries(false).size(), 5u);
    const auto all = CalendarLegend::entries(true);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all.back(), (CalendarLegend::Entry{"Estimated", CalendarLegend::Swatch::estimated}));
    EXPECT_EQ(all.front().label, "Growth");

    CalendarLegend legend(true);
    EXPECT_EQ(legend.accessibleName(), "Calendar key");
    // A row needs exactly the size hint's width, and one pixel less switches to a column. Stacking
    // the six entries then makes the key more than five row heights tall.
    const int rowWidth = legend.sizeHint().width();
    EXPECT_EQ(legend.arrangement(rowWidth), CalendarLegend::Arrangement::row);
    EXPECT_EQ(legend.arrangement(rowWidth - 1), CalendarLegend::Arrangement::column);
    EXPECT_GT(legend.heightForWidth(rowWidth - 1), 5 * legend.heightForWidth(rowWidth));
}
