/*
 * Tests the activity page over a model that has no history source and is fed a snapshot by hand.
 * Home is tracked from the day before today, checked only today, and has estimates two days back.
 * The tests check that Return applies a search and Escape clears it without moving the page, and
 * that changing direction resets the page while the sort menu appears only for files. They also
 * check that an estimated day lists its estimates, which empty message each day gets, and that a
 * focus request reaches the search field. Each test gets a new page, shown and active at 900 ×
 * 700.
 */
#include "ActivityFixtures.h"
#include "app/AppModel.h"
#include "platform/MemoryUserDefaults.h"
#include "ui/activity/ActivityPage.h"
#include "ui/activity/ChangeExplorer.h"
#include "ui/activity/EstimateNotice.h"
#include "ui/activity/SearchBox.h"
#include "ui/foundation/StyledButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace tallyro;
using namespace tallyro::ui;
using namespace tallyro::ui::testing;

namespace {

// Today and the two days before it. estimatedDay has only estimates. uncheckedDay is where
// tracking starts, and it was never checked.
const history::LocalDay today{2025, 3, 7};
const history::LocalDay estimatedDay{2025, 3, 5};
const history::LocalDay uncheckedDay{2025, 3, 6};

// Home is tracked since yesterday, was checked today and has estimates the day before that.
struct ActivityPageTest : ::testing::Test {
    ActivityPageTest()
    {
        history::HistorySnapshot snapshot = twoLocations();
        // Tracking starts at uncheckedDay, so that day is tracked but has no check.
        snapshot.locations[0].trackingStart = uncheckedDay;
        snapshot.checkedDays[{u"home"_qs}] = {today};
        snapshot.dayTotals[{u"home"_qs}][today] = {10, 0, 1};
        // Only estimatedDay has estimates, so only there should the explorer switch to listing
        // estimates.
        snapshot.estimates[{u"home"_qs}][estimatedDay] = {5'000, 2};
        model.setHistory(snapshot);
        model.setSelectedDay(today);
        // Today lists one measured change of 10 bytes, and the estimates list holds one estimated
        // change. This lets a test tell which of the two the explorer is showing.
        model.setSelectedDayChanges({change(1, {u"Documents"_qs}, u"a.txt"_qs, 10)});
        history::FileChange estimate = change(2, {u"Old"_qs}, u"e.txt"_qs, 5'000);
        estimate.source = history::ChangeSource::estimated;
        model.setSelectedDayEstimates({estimate});
        page.resize(900, 700);
        page.show();
        // The page must be the active window so key clicks and focus requests reach it.
        QApplication::setActiveWindow(&page);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    platform::MemoryUserDefaults defaults;
    // With no history source, the model holds only what the test sets on it.
    app::AppModel model{nullptr, defaults};
    ActivityPage page{model};
};

} // namespace

TEST_F(ActivityPageTest, ReturnAppliesTheSearchAndEscapeClearsIt)
{
    app::ExplorerState paged;
    paged.page = 3;
    model.setActivity(paged);
    QLineEdit *field = page.searchBox()->field();
    field->setFocus();
    QTest::keyClicks(field, u"doc"_qs);
    // Typing alone does not change the model's search; only Return applies it. The clear button,
    // though, appears as soon as the field has text.
    EXPECT_TRUE(model.activity().search.isEmpty());
    EXPECT_TRUE(page.searchBox()->clearButton()->isVisibleTo(&page));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(model.activity().search, u"doc"_qs);
    // Applying a search leaves the page number where it was.
    EXPECT_EQ(model.activity().page, 3);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(model.activity().search.isEmpty());
    EXPECT_TRUE(field->text().isEmpty());
    // Escape also cancels any pending debounced search, so the typed text cannot arrive later and
    // be applied again.
    EXPECT_FALSE(page.debouncer().isPending());
    EXPECT_FALSE(page.searchBox()->clearButton()->isVisibleTo(&page));
    EXPECT_EQ(model.activity().page, 3);
}

TEST_F(ActivityPageTest, DirectionResetsThePageAndSortShowsForFilesOnly)
{
    app::ExplorerState paged;
    paged.page = 2;
    model.setActivity(paged);
    // Choosing index 2 of the direction menu selects the freed filter. A new direction sends the
    // page back to 0.
    page.directionMenu()->activated(2);
    EXPECT_EQ(model.activity().direction, history::DirectionFilter::freed);
    EXPECT_EQ(model.activity().page, 0);
    // The default mode is folders, in which the sort menu stays hidden.
    EXPECT_FALSE(page.sortMenu()->isVisibleTo(&page));
    app::ExplorerState files = model.activity();
    files.mode = app::ExplorerMode::files;
    files.page = 1;
    model.setActivity(files);
    EXPECT_TRUE(page.sortMenu()->isVisibleTo(&page));
    // Index 2 of the sort menu sorts by name, and unlike a direction change, a sort change keeps
    // page 1.
    page.sortMenu()->activated(2);
    EXPECT_EQ(model.activity().sort, history::FileSort::name);
    EXPECT_EQ(model.activity().page, 1);
}

TEST_F(ActivityPageTest, EstimatedDaysListTheirEstimates)
{
    // On today the notice is hidden and the listing shows the one measured row. Moving to
    // estimatedDay shows the notice and lists estimates instead.
    EXPECT_FALSE(page.estimateNotice()->isVisibleTo(&page));
    EXPECT_EQ(page.explorer()->listing().rows.size(), 1u);
    EXPECT_FALSE(page.explorer()->listing().isEstimate);
    model.setSelectedDay(estimatedDay);
    EXPECT_TRUE(page.estimateNotice()->isVisibleTo(&page));
    EXPECT_TRUE(page.explorer()->listing().isEstimate);
}

TEST_F(ActivityPageTest, EmptyMessageFollowsTheDayState)
{
    const history::HistorySnapshot &history = model.history();
    const auto all = history::LocationScope::all();
    // Only today, which has a check, says no changes were recorded. The estimated day, the
    // unchecked day and the day after today all say no check was recorded.
    EXPECT_EQ(ActivityPage::emptyMessage(history, today, all, false),
              u"No changes recorded for this date."_qs);
    for (const history::LocalDay day : {estimatedDay, uncheckedDay, history::LocalDay{2025, 3, 8}})
        EXPECT_EQ(ActivityPage::emptyMessage(history, day, all, false),
                  u"No check recorded for this date."_qs);
    // Rows still being read say so, whatever the day turns out to hold.
    for (const history::LocalDay day : {today, estimatedDay, uncheckedDay})
        EXPECT_EQ(ActivityPage::emptyMessage(history, day, all, true),
                  u"Loading changes\u2026"_qs);
}

TEST_F(ActivityPageTest, SearchRequestsFocusTheField)
{
    // Focus is moved to the direction menu first, so the request must move it back. The wait
    // allows for focus arriving on a later turn of the event loop.
    page.directionMenu()->setFocus();
    model.requestSearchFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.searchBox()->field()->hasFocus(); }));
}
