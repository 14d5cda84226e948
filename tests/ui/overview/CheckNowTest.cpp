#include "TrackedHistoryFixture.h"

#include "ui/foundation/FocusKeeper.h"
#include "ui/overview/CheckNowButton.h"
#include "ui/overview/OverviewPage.h"
#include "ui/overview/StartingPointNotice.h"

#include "QStringPrinter.h"

#include <QApplication>
#include <QTest>

namespace tallyro::ui {
namespace {

using app::testing::QueueBlock;

class CheckNowTest : public TrackedHistoryFixture {};

TEST_F(CheckNowTest, WithoutAnyLocationThereIsNothingToCheck)
{
    app::AppModel &model = makeModel({});
    CheckNowButton button(model);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.text(), u"Check Now"_qs);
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
    EXPECT_FALSE(page.notice()->isHidden());
    EXPECT_EQ(page.notice()->shownText(),
              u"Checking your files… The first check sets a starting point."_qs);
    std::optional<QCoro::Task<>> joined;
    {
        QueueBlock block(m_store->writer());
        button->click();
        ASSERT_TRUE(app::testing::waitUntil([&] { return model.checking().has_value(); }));
        EXPECT_EQ(button->text(), u"Checking…"_qs);
        EXPECT_FALSE(button->isEnabled());
        // A second press joins the run under way.
        joined.emplace(model.runChecks());
        app::testing::settleCoordinator(model);
    }
    app::testing::finish(std::move(*joined));
    app::testing::settle(m_store->writer());
    ASSERT_TRUE(app::testing::waitUntil([&] { return !model.checking().has_value(); }));
    app::testing::finish(model.refresh());
    EXPECT_EQ(button->text(), u"Check Now"_qs);
    EXPECT_TRUE(button->isEnabled());
    // The first check set the starting point and recorded no change.
    EXPECT_FALSE(page.notice()->isHidden());
    EXPECT_EQ(page.notice()->shownText(),
              u"Your starting point is ready. Future checks will show what changes."_qs);
}

TEST_F(CheckNowTest, PressedWithTheKeyboardItHasTheFocusAgainWhenTheCheckEnds)
{
    FocusKeeper::install(); // as the application does at start
    app::AppModel &model = makeModel({{u"Documents"_qs}});
    OverviewPage page(model);
    page.resize(1000, 900);
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    CheckNowButton *button = page.checkNow();
    button->setFocus(Qt::TabFocusReason);
    {
        QueueBlock block(m_store->writer());
        QTest::keyClick(button, Qt::Key_Space);
        ASSERT_TRUE(app::testing::waitUntil([&] { return model.checking().has_value(); }));
        // Resting, it can't keep the focus meanwhile.
        EXPECT_FALSE(button->hasFocus());
        app::testing::settleCoordinator(model);
    }
    app::testing::settle(m_store->writer());
    ASSERT_TRUE(app::testing::waitUntil([&] { return !model.checking().has_value(); }));
    app::testing::finish(model.refresh());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), button);
    // So the next Space checks again.
    {
        QueueBlock block(m_store->writer());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(app::testing::waitUntil([&] { return model.checking().has_value(); }));
        app::testing::settleCoordinator(model);
    }
    app::testing::settle(m_store->writer());
    ASSERT_TRUE(app::testing::waitUntil([&] { return !model.checking().has_value(); }));
}

} // namespace
} // namespace tallyro::ui
