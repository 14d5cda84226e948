/*
 * Tests the Check Now button, both on its own and on the overview page, against a model built by
 * TrackedHistoryFixture. A running check is held open by a QueueBlock on the store's writer, and
 * inside that block the tests look at the button at rest. After the block they settle the writer,
 * wait for model.checking() to clear and finish a refresh before looking again. The keyboard tests
 * install FocusKeeper and the own accessibility layer and make the page the active window, so
 * focus and screen-reader state behave as in the application.
 */
#include "TrackedHistoryFixture.h"

#include "ui/foundation/FocusKeeper.h"
#include "ui/foundation/OwnAccessibility.h"
#include "ui/overview/CheckNowButton.h"
#include "ui/overview/OverviewPage.h"
#include "ui/overview/StartingPointNotice.h"

#include "QStringPrinter.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace tallyro::ui {
namespace {

using app::testing::QueueBlock;

class CheckNowTest : public TrackedHistoryFixture {};

TEST_F(CheckNowTest, WithoutAnyLocationThereIsNothingToCheck)
{
    app::AppModel &model = makeModel({});
    // With no locations the button is disabled from the start.
    CheckNowButton button(model);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.text(), u"Check Now"_qs);
    // startsWith lets the tooltip go on after "Ctrl+R"; the full tooltip is printed on failure.
    EXPECT_TRUE(button.toolTip().startsWith(u"Check your included locations now (Ctrl+R"_qs))
        << button.toolTip().toStdString();
}

// A run is held open by blocking the history's writer: it can't commit until released.
TEST_F(CheckNowTest, ARealCheckRestsTheButtonUntilItEndsAndSetsTheStartingPoint)
{
    app::AppModel &model = makeModel({{u"Documents"_qs}});
    OverviewPage page(model);
    CheckNowButton *button = page.checkNow();
    EXPECT_FALSE(button->isHidden());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), u"Check Now"_qs);
    // Before any check, the notice says the first check sets a starting point.
    EXPECT_FALSE(page.notice()->isHidden());
    EXPECT_EQ(page.notice()->shownText(),
              u"Checking your files… The first check sets a starting point."_qs);
    // Holds the joined run so it can be finished after the writer is released, outside the block.
    std::optional<QCoro::Task<>> joined;
    {
        QueueBlock block(m_store->writer());
        button->click();
        // checking() gains a value once the run has begun, even though the writer is held.
        ASSERT_TRUE(app::testing::waitUntil([&] { return model.checking().has_value(); }));
        EXPECT_EQ(button->text(), u"Checking…"_qs);
        EXPECT_FALSE(button->isEnabled());
        // A second press joins the run under way.
        joined.emplace(model.runChecks());
        app::testing::settleCoordinator(model);
    }
    // The joined task is finished only after the block ends, when the writer can commit.
    app::testing::finish(std::move(*joined));
    app::testing::settle(m_store->writer());
    ASSERT_TRUE(app::testing::waitUntil([&] { return !model.checking().has_value(); }));
    // A finished refresh lets the notice show that the starting point is ready.
    app::testing::finish(model.refresh());
    EXPECT_EQ(button->text(), u"Check Now"_qs);
    EXPECT_TRUE(button->isEnabled());
    // The first check set the starting point and recorded no change.
    EXPECT_FALSE(page.notice()->isHidden());
    EXPECT_EQ(page.notice()->shownText(),
              u"Your starting point is ready. Future checks will show what changes."_qs);
}

// The page shown with the keyboard on Check Now, as the application keeps the focus.
class CheckNowKeyboardTest : public CheckNowTest
{
protected:
    // Shows the page as the active window with keyboard focus on Check Now. FocusKeeper and own
    // accessibility are installed first so that focus and accessible state are the application's.
    CheckNowButton &showWithFocus(OverviewPage &page)
    {
        FocusKeeper::install(); // as the application does at start
        installOwnAccessibility();
        page.resize(1000, 900);
        page.show();
        QApplication::setActiveWindow(&page);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
        page.checkNow()->setFocus(Qt::TabFocusReason);
        return *page.checkNow();
    }

    // Lets the held check commit, waits until the model stops checking, finishes a refresh and
    // processes events, so the button's state and the focus are current before the test looks.
    void endCheck(app::AppModel &model)
    {
        app::testing::settle(m_store->writer());
        ASSERT_TRUE(app::testing::waitUntil([&] { return !model.checking().has_value(); }));
        app::testing::finish(model.refresh());
        QApplication::processEvents();
    }
};

// Asks the accessibility interface, the state a screen reader is given, rather than isEnabled.
// While the button keeps the focus it is painted and reported disabled.
bool toldDisabled(CheckNowButton &button)
{
    return QAccessible::queryAccessibleInterface(&button)->state().disabled;
}

TEST_F(CheckNowKeyboardTest, PressedWithTheKeyboardItKeepsTheFocusAndRestsUntilTheCheckEnds)
{
    app::AppModel &model = makeModel({{u"Documents"_qs}});
    OverviewPage page(model);
    CheckNowButton &button = showWithFocus(page);
    {
        QueueBlock block(m_store->writer());
        QTest::keyClick(&button, Qt::Key_Space);
        ASSERT_TRUE(app::testing::waitUntil([&] { return model.checking().has_value(); }));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), &button);
        EXPECT_EQ(button.text(), u"Checking…"_qs);
        EXPECT_FALSE(button.state().enabled); // painted as disabled
        EXPECT_TRUE(toldDisabled(button));
        // Neither a key nor a click nor a screen reader's action presses it meanwhile.
        QSignalSpy pressed(&button, &QAbstractButton::pressed);
        // Each of the three ways of pressing is tried in turn; the spy must count none.
        QTest::keyClick(&button, Qt::Key_Space);
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
        QAccessible::queryAccessibleInterface(&button)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QApplication::processEvents();
        EXPECT_EQ(pressed.count(), 0);
        EXPECT_EQ(QApplication::focusWidget(), &button);
        app::testing::settleCoordinator(model);
    }
    endCheck(model);
    // The focus never left the button, so the next Space reaches it.
    ASSERT_EQ(QApplication::focusWidget(), &button);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(button.state().enabled);
    EXPECT_FALSE(toldDisabled(button));
    // So the next Space checks again.
    {
        QueueBlock block(m_store->writer());
        // Space goes to whatever holds the focus, which must be the button again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(app::testing::waitUntil([&] { return model.checking().has_value(); }));
        app::testing::settleCoordinator(model);
    }
    endCheck(model);
}

TEST_F(CheckNowKeyboardTest, LeftByTabWhileTheCheckRunsItIsSkippedUntilTheCheckEnds)
{
    app::AppModel &model = makeModel({{u"Documents"_qs}});
    OverviewPage page(model);
    CheckNowButton &button = showWithFocus(page);
    // Presses Space, then Tab away. The button turns disabled only once the focus has left it, and
    // then reports disabled to accessibility too.
    const auto pressThenTab = [&] {
        QTest::keyClick(&button, Qt::Key_Space);
        ASSERT_TRUE(app::testing::waitUntil([&] { return model.checking().has_value(); }));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &button);
        QTest::keyClick(&button, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), &button);
        ASSERT_TRUE(app::testing::waitUntil([&] { return !button.isEnabled(); }));
        EXPECT_TRUE(toldDisabled(button));
    };
    QWidget *next = nullptr;
    {
        QueueBlock block(m_store->writer());
        pressThenTab();
        // Where Tab took the focus, compared again after the check ends.
        next = QApplication::focusWidget();
        app::testing::settleCoordinator(model);
    }
    endCheck(model);
    // The keyboard stays where the person took it.
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_FALSE(toldDisabled(button));
    // Back by Shift+Tab, then once more while a check runs: the keyboard passes over it.
    QTest::keyClick(next, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), &button);
    {
        QueueBlock block(m_store->writer());
        pressThenTab();
        // While the button is disabled it is passed over, so Shift+Tab from the next widget does
        // not land on it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_NE(QApplication::focusWidget(), &button);
        app::testing::settleCoordinator(model);
    }
    endCheck(model);
}

} // namespace
} // namespace tallyro::ui
