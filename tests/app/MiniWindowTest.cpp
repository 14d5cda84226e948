// The mini window: what it says for each state, one panel for its lifetime, its level and
// saved place, and pictures of it in both appearances under <build>/screens/.
#include "app/AppModel.h"
#include "app/MiniWindowContent.h"
#include "app/MiniWindowController.h"
#include "app/PinToggle.h"
#include "platform/MemoryUserDefaults.h"
#include "ui/foundation/ThemedView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

using namespace tallyro;
using namespace tallyro::app;

namespace {

// Only the added and freed amounts vary between callers; the count is fixed at 4.
history::ChangeTotals totals(std::int64_t added, std::int64_t freed)
{
    history::ChangeTotals totals;
    totals.added = added;
    totals.freed = freed;
    totals.count = 4;
    return totals;
}

history::LocationRecord checkedAt(const QDateTime &instant)
{
    history::LocationRecord record;
    record.lastCheckAt = instant;
    return record;
}

// Lets the layouts take the new texts' sizes, as the next event-loop turn would.
void save(QWidget &panel, const QString &name)
{
    QCoreApplication::sendPostedEvents();
    // TALLYRO_SCREENS_DIR must be a string-literal macro, since it is joined to "/" at compile
    // time.
    EXPECT_TRUE(panel.grab().save(QStringLiteral(TALLYRO_SCREENS_DIR "/") + name));
}

class MiniWindowFixture : public testing::Test {
protected:
    // Each call builds a new controller over the same settings.ini in the temporary folder, so a
    // later controller reads what an earlier one stored.
    std::unique_ptr<MiniWindowController> controller()
    {
        return std::make_unique<MiniWindowController>(
            model, nullptr,
            std::make_unique<QSettings>(folder.filePath("settings.ini"), QSettings::IniFormat));
    }

    QTemporaryDir folder;
    platform::MemoryUserDefaults defaults;
    // defaults is declared before model, so it exists when the model is constructed with it.
    AppModel model{nullptr, defaults};
};

} // namespace

TEST(MiniWindowContent, StatusAndAmountsFollowTheModelState)
{
    // Checks are at 14:05 and 15:05 UTC, and the status shows the later one as "3:05 PM" with a
    // narrow no-break space; the third record has no check time and must not disturb this.
    const QDateTime morning(QDate(2025, 3, 7), QTime(14, 5), Qt::UTC);
    const std::vector<history::LocationRecord> records{checkedAt(morning),
                                                       checkedAt(morning.addSecs(3600)),
                                                       history::LocationRecord{}};
    CheckActivity checking;
    checking.locationName = QStringLiteral("Projects");
    CheckActivity estimating = checking;
    estimating.isEstimating = true;

    const auto partial = history::DayState::recorded(totals(5, 2), true);
    // Locale and zone are given explicitly so the formatted time doesn't depend on the machine
    // running the test.
    const auto content = MiniWindowContent::make(partial, true, std::nullopt, false, records,
                                                 QLocale(), QTimeZone::utc());
    EXPECT_EQ(content.totals, totals(5, 2));
    EXPECT_EQ(content.status, "Last checked 3:05\u202FPM");

    // With a day in noCheck state and no records, there are no totals, only the caption for a date
    // without a check.
    const auto noCheck =
        MiniWindowContent::make(history::DayState::noCheck(), true, {}, false, {});
    EXPECT_FALSE(noCheck.totals);
    EXPECT_EQ(noCheck.emptyCaption, "No check recorded for this date.");
    const auto noStore = MiniWindowContent::make(std::nullopt, false, {}, false, {});
    EXPECT_FALSE(noStore.totals);
    EXPECT_EQ(noStore.emptyCaption, "Set up Tallyro to see your storage.");
    EXPECT_EQ(noStore.status, "Not checked yet");
    // A running check's text takes the place of the paused status, even with the paused flag set.
    EXPECT_EQ(MiniWindowContent::make({}, true, checking, true, records).status,
              "Checking Projects\u2026");
    EXPECT_EQ(MiniWindowContent::make({}, true, estimating, true, records).status,
              "Estimating earlier history\u2026");
    EXPECT_EQ(MiniWindowContent::make({}, true, {}, true, records).status, "Checks paused.");
}

TEST_F(MiniWindowFixture, OnePanelThatKeepsItsPlaceAndLevel)
{
    auto mini = controller();
    EXPECT_EQ(mini->panel(), nullptr);
    model.setMiniWindowKeepsOnTop(true);
    // The panel is created lazily, so changing the level before the first show must not create it.
    EXPECT_EQ(mini->panel(), nullptr) << "no panel before it is first shown";
    mini->show();
    QWidget *panel = mini->panel();
    ASSERT_NE(panel, nullptr);
    // The on-top setting made before the panel existed is applied when the panel is first created.
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    model.setMiniWindowKeepsOnTop(false);
    EXPECT_FALSE(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(panel->isVisible());
    // Moving the panel gives it a place distinct from its default, so the later comparison
    // actually tests that the place was restored.
    panel->move(40, 60);
    mini->toggle();
    EXPECT_FALSE(panel->isVisible());
    mini->toggle();
    // Toggling hides and shows the same widget instead of rebuilding it.
    EXPECT_EQ(mini->panel(), panel);
    EXPECT_TRUE(panel->isVisible());
    mini->toggle();

    auto later = controller();
    later->show();
    // The second controller shares the settings file, so its fresh panel must open where the first
    // one was.
    EXPECT_EQ(later->panel()->pos(), panel->pos()) << "the saved place comes back";
}

// Switched from the pin, the level changes on the window shown, which keeps the keyboard: made
// anew, it would show again without it.
TEST_F(MiniWindowFixture, KeepOnTopChangesTheShownWindowInPlace)
{
    auto mini = controller();
    mini->show();
    QWidget *panel = mini->panel();
    auto *pin = panel->findChild<PinToggle *>();
    ASSERT_NE(pin, nullptr);
    pin->setFocus(Qt::TabFocusReason);
    // Counts every show or hide of the native window, which must stay at zero through both level
    // changes.
    const QSignalSpy shownOrHidden(panel->windowHandle(), &QWindow::visibleChanged);
    // The model starts with keep-on-top off, so the first click turns it on and the second turns
    // it off.
    for (const bool onTop : {true, false}) {
        pin->click();
        ASSERT_EQ(model.miniWindowKeepsOnTop(), onTop);
        // Both the native window's flags and the widget's flags are checked, since the level must
        // change on both.
        EXPECT_EQ(panel->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_EQ(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_EQ(shownOrHidden.count(), 0);
        EXPECT_EQ(panel->focusWidget(), pin);
    }
}

TEST_F(MiniWindowFixture, Screens)
{
    QDir().mkpath(TALLYRO_SCREENS_DIR);
    // The model gets 1.53 GB added and 245 MB freed before the panel exists, so it is first built
    // with content.
    model.setOwnToday(history::DayState::recorded(totals(1'530'000'000, 245'000'000), false));
    auto mini = controller();
    mini->show();
    for (const auto scheme : {ui::ColorScheme::dark, ui::ColorScheme::light}) {
        ui::ViewEnvironment environment;
        environment.colorScheme = scheme;
        ui::applyEnvironment(mini->panel(), environment);
        const QString name = scheme == ui::ColorScheme::dark ? "dark" : "light";
        // Set again on each pass because the previous pass ended with the no-check state.
        model.setOwnToday(history::DayState::recorded(totals(1'530'000'000, 245'000'000), false));
        save(*mini->panel(), QStringLiteral("mini-window-%1.png").arg(name));
        model.setOwnToday(history::DayState::noCheck());
        save(*mini->panel(), QStringLiteral("mini-window-empty-%1.png").arg(name));
    }
}
