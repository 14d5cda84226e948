/*
 * Checks the main window's toolbar across app modes. For each mode the model is switched and
 * events are processed, and the Settings button must stay visible with its accessible name and
 * tooltip. The toolbar must also sit flush above the body. A click on the button must then bring
 * up a visible SettingsWindow where none was before.
 */
#include "ShellFixture.h"

#include "SettingsWindow.h"
#include "ui/foundation/StyledButton.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/WindowToolbar.h"

#include <QApplication>

#include <algorithm>

namespace tallyro::shell {
namespace {

using ToolbarTest = ShellFixture;

bool settingsWindowShown()
{
    // qobject_cast yields null for any top-level widget that is not a SettingsWindow, so only a
    // visible SettingsWindow makes this true.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [](const QWidget *window) {
        return qobject_cast<const SettingsWindow *>(window) && window->isVisible();
    });
}

TEST_F(ToolbarTest, SettingsButtonIsThereInEveryModeAndOpensSettings)
{
    TallyroApp &app = makeApp(exampleModel());
    ui::MainWindow &window = app.mainWindow();
    window.show();
    // One mode of each kind, including unavailable with its message.
    const app::AppMode modes[] = {
        app::AppMode::starting(),   app::AppMode::onboarding(),
        app::AppMode::setup(),      app::AppMode::unavailable(u"disk image is malformed"_qs),
        app::AppMode::example(),    app::AppMode::tracking(),
    };
    for (const app::AppMode &mode : modes) {
        m_model->setMode(mode);
        // Lets the window apply the mode change before its toolbar is inspected.
        QApplication::processEvents();
        ui::StyledButton *settings = window.toolbar()->settingsButton();
        SCOPED_TRACE(int(mode.kind));
        EXPECT_TRUE(settings->isVisible());
        EXPECT_EQ(settings->accessibleName(), u"Settings"_qs);
        EXPECT_EQ(settings->toolTip(), u"Settings"_qs);
        // The toolbar's bottom edge must meet the body's top: a toolbar at y 0 with height 52
        // needs the body at y 52.
        EXPECT_EQ(window.toolbar()->y(), window.body()->y() - window.toolbar()->height());
    }
    EXPECT_FALSE(settingsWindowShown());
    window.toolbar()->settingsButton()->click();
    EXPECT_TRUE(settingsWindowShown());
}

} // namespace
} // namespace tallyro::shell
