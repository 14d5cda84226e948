/*
 * Tests the storage history page. Standalone cases cover the calendar/statement width split in
 * LeadingHeightRow, the row following a leading view that grows, and the explorer section title. A
 * fixture page over example history covers month navigation, future cells, the explorer reset on a
 * new day or scope, the narrow layout and the explorer title. Those tests act through AppModel
 * calls or the page's own signals, then read the model and the page's child widgets straight away,
 * waiting for events only where a layout must settle.
 */
#include "ExampleModel.h"

#include "ui/activity/ChangeExplorer.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/UnderlineSegments.h"
#include "ui/history/DailyStatement.h"
#include "ui/history/LeadingHeightRow.h"
#include "ui/history/StorageHistoryPage.h"
#include "ui/overview/DayCell.h"
#include "ui/overview/MonthCalendar.h"
#include "ui/overview/MonthNavigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QTest>

using namespace tallyro;
using namespace tallyro::ui;
using history::LocalDay;

namespace {

struct WidthCase {
    // available is the row width, scale multiplies the statement's width, and leading is the
    // expected calendar width.
    double available;
    double scale;
    double leading;
};

class LeadingWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(LeadingWidth, CalendarTakesWhatTheStatementLeavesUpToItsLargest)
{
    const WidthCase &row = GetParam();
    EXPECT_DOUBLE_EQ(LeadingHeightRow::leadingWidth(
                         row.available, StorageHistoryPage::calendarMaxWidth,
                         StorageHistoryPage::statementWidth * row.scale,
                         StorageHistoryPage::columnSpacing),
                     row.leading);
}

INSTANTIATE_TEST_SUITE_P(Widths, LeadingWidth,
                         ::testing::Values(WidthCase{1000, 1.0, 628}, WidthCase{1400, 1.0, 900},
                                           WidthCase{1000, 1.25, 543}, WidthCase{300, 1.0, 0}));

TEST(LeadingHeightRow, FollowsALeadingViewThatGrowsAfterItWasPlaced)
{
    // The calendar column grows when the text gets larger; its last line (the key) must not
    // be cut at the row's old height.
    auto *leading = new QWidget;
    auto *column = new QVBoxLayout(leading);
    auto *key = new QLabel(u"Growth"_qs);
    column->addWidget(key);
    column->addStretch();
    QWidget page;
    auto *pageColumn = new QVBoxLayout(&page);
    auto *row = new LeadingHeightRow(leading, new QWidget, 400, 100, 16);
    pageColumn->addWidget(row);
    pageColumn->addStretch();
    page.resize(600, 800);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const int before = leading->height();
    // Four lines make the leading column taller than the height it was placed at.
    key->setText(u"Growth\nReduction\nNo change\nNo check"_qs);
    // The row grows on a later layout pass, so the test waits up to 60 seconds for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return leading->height() > before; }, 60'000));
    EXPECT_GE(leading->height(), leading->heightForWidth(leading->width()));
    EXPECT_GE(row->height(), leading->height());
}

TEST(StorageHistoryPageTitle, NamesTheSelectedDay)
{
    const LocalDay today{2025, 3, 20};
    const LocalDay earlier{2025, 3, 7};
    EXPECT_EQ(StorageHistoryPage::sectionTitle(true, earlier, today), "Estimated for Mar 7");
    // An estimated day reads "Estimated for"; a recorded today reads "Changes today"; other days
    // name their short label.
    EXPECT_EQ(StorageHistoryPage::sectionTitle(false, today, today), "Changes today");
    EXPECT_EQ(StorageHistoryPage::sectionTitle(false, earlier, today), "Changes on Mar 7");
}

class StorageHistoryPageTest : public ExampleModel {
protected:
    LocalDay today() const { return m_model.history().today; }
    const QTimeZone &zone() const { return m_model.calendar(); }

    // Built after the ExampleModel base, so the model's details are already loaded.
    StorageHistoryPage m_page{m_model};
};

TEST_F(StorageHistoryPageTest, NavigatorStopsAtTheEarliestMonthAndTodaysMonth)
{
    // The model's window begins 89 days before today, so it spans 90 days.
    const LocalDay earliest = today().addingDays(-89, zone());
    EXPECT_EQ(m_model.windowFirstDay(), earliest);
    // Maps each navigator button's accessible name to whether it is enabled; a name not found
    // reads false.
    auto buttons = [this] {
        std::map<QString, bool> enabled;
        for (auto *button : m_page.navigator()->findChildren<QAbstractButton *>())
            enabled[button->accessibleName()] = button->isEnabled();
        return enabled;
    };
    // At today's month, the navigator can't go forward.
    m_model.selectDay(today());
    EXPECT_FALSE(buttons()["Next month"]);
    EXPECT_TRUE(buttons()["Previous month"]);
    // At the earliest day's month, it can't go back.
    m_model.setCalendarMonth({earliest.year, earliest.month, 1});
    EXPECT_FALSE(buttons()["Previous month"]);
    EXPECT_TRUE(buttons()["Next month"]);
}

TEST_F(StorageHistoryPageTest, TodayOnAMonthFarBackSelectsTodayInItsMonth)
{
    const LocalDay earlier = today().addingDays(-70, zone());
    // Selecting a day moves the calendar to that day's month, which the next line checks.
    m_model.selectDay(earlier);
    ASSERT_EQ(m_model.calendarMonth().month, earlier.month);
    // Asking for today selects today and returns the calendar to the first of today's month.
    emit m_page.navigator()->todayRequested();
    EXPECT_EQ(m_model.selectedDay(), today());
    EXPECT_EQ(m_model.calendarMonth(), (LocalDay{today().year, today().month, 1}));
}

TEST_F(StorageHistoryPageTest, MonthNavigationKeepsTheSelectedDay)
{
    m_model.selectDay(today());
    // Moving back a month changes only the month shown.
    emit m_page.navigator()->monthChangeRequested(-1);
    EXPECT_EQ(m_model.calendarMonth(),
              (LocalDay{today().year, today().month, 1}.addingMonths(-1, zone())));
    EXPECT_EQ(m_model.selectedDay(), today());
}

TEST_F(StorageHistoryPageTest, FutureCellsCannotBePicked)
{
    // Picking a day after today must leave the selection as it was: the cell refuses it.
    const LocalDay earlier = today().addingDays(-1, zone());
    m_model.selectDay(earlier);
    const LocalDay tomorrow = today().addingDays(1, zone());
    // The calendar shows only the current month, so on its last day there is no later cell to
    // test.
    if (tomorrow.month != today().month)
        GTEST_SKIP() << "today is the last day of its month: no future cell is shown";
    DayCell *cell = m_page.calendar()->cellFor(tomorrow);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->isEnabled());
    // The click still goes to the disabled cell, to show that it leaves the selection alone.
    QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_EQ(m_model.selectedDay(), earlier);
}

TEST_F(StorageHistoryPageTest, NewDayOrScopeReturnsTheExplorerToTheTopOnItsFirstPage)
{
    const history::FolderRef folder{m_model.history().locations.front().id, {u"a"_qs}};
    auto *grouping = m_page.findChild<UnderlineSegments *>(u"history-grouping"_qs);
    ASSERT_NE(grouping, nullptr);
    // Switches the grouping to files; that mode must survive the resets below.
    emit grouping->selectionChosen(QVariant::fromValue(int(app::ExplorerMode::files)));
    auto enterFolder = [&] {
        m_page.explorer()->selectFolder(folder);
        m_page.explorer()->setPage(2);
        ASSERT_TRUE(m_page.explorerState().folder);
        ASSERT_EQ(m_page.explorerState().page, 2);
    };

    enterFolder();
    // A new day clears the folder and returns to the first page, while the files mode stays.
    m_model.selectDay(today().addingDays(-3, zone()));
    EXPECT_FALSE(m_page.explorerState().folder);
    EXPECT_EQ(m_page.explorerState().page, 0);
    EXPECT_EQ(m_page.explorerState().mode, app::ExplorerMode::files);

    enterFolder();
    // A new scope resets the explorer the same way.
    m_model.setScope(history::LocationScope::location(m_model.history().locations.front().id));
    EXPECT_FALSE(m_page.explorerState().folder);
    EXPECT_EQ(m_page.explorerState().page, 0);
    EXPECT_EQ(m_page.explorerState().mode, app::ExplorerMode::files);
}

TEST_F(StorageHistoryPageTest, StatementSitsBesideTheCalendarOnlyWhenThereIsRoom)
{
    // At 1,300 the page is wide enough for the side-by-side row.
    m_page.resize(1300, 900);
    m_page.show();
    QApplication::processEvents();
    ASSERT_NE(m_page.widthClass(), WidthClass::narrow);
    ASSERT_NE(m_page.row(), nullptr);
    // Beside the calendar, the statement keeps its fixed 340 width.
    EXPECT_EQ(m_page.statement()->width(), 340);
    EXPECT_EQ(m_page.statement()->objectName(), "daily-statement");
    EXPECT_NE(m_page.findChild<QWidget *>(u"history-calendar"_qs), nullptr);

    // At 700 the page is narrow: there is no row, and the statement moves below the calendar.
    m_page.resize(700, 900);
    QApplication::processEvents();
    ASSERT_EQ(m_page.widthClass(), WidthClass::narrow);
    EXPECT_EQ(m_page.row(), nullptr);
    const QWidget *calendar = m_page.findChild<QWidget *>(u"history-calendar"_qs);
    ASSERT_NE(calendar, nullptr);
    // The statement's top must be at or below the calendar's bottom edge.
    EXPECT_GT(m_page.statement()->y(), calendar->y() + calendar->height() - 1);
}

TEST_F(StorageHistoryPageTest, ExplorerTitleFollowsTheSelectedDay)
{
    m_model.selectDay(today());
    EXPECT_EQ(m_page.explorerTitle()->text(), "Changes today");
    const LocalDay earlier = today().addingDays(-2, zone());
    m_model.selectDay(earlier);
    EXPECT_EQ(m_page.explorerTitle()->text(),
              m_model.selectedDayIsEstimate() ? "Estimated for " + earlier.shortLabel()
                                              : "Changes on " + earlier.shortLabel());
}

} // namespace
