/*
 * Tests of how the app starts and how its main window comes and goes, built on ShellFixture, which
 * supplies the launched app, its model, the stored defaults and a count of quits. The login test
 * builds each launch through TallyroApp::Launch, with an at-login flag and a callback that says
 * whether a tray item is shown. It then watches whether the window survives the first event pass.
 * Other tests close the window and bring it back through the model's open-main-window action, and
 * check the icon and desktop entry the windows carry.
 */
#include "ShellFixture.h"

#include "app/AppSettings.h"
#include "platform/ApplicationIdentity.h"
#include "ui/foundation/AppIcon.h"
#include "ui/frame/MainWindow.h"

namespace tallyro::shell {
namespace {

using LaunchTest = ShellFixture;

TEST_F(LaunchTest, QuietStartAtLoginClosesTheWindowOnlyWhenTheTrayItemIsShown)
{
    struct Case {
        const char *name;
        bool atLogin;
        bool quietly;
        bool trayShown;
        bool windowStays;
    };
    // The window closes only when the launch is at login, quiet launches are on and a tray item is
    // shown; any other combination keeps it open.
    for (const Case &test : {Case{"quiet login launch with a tray", true, true, true, false},
                             Case{"quiet login launch without a tray", true, true, false, true},
                             Case{"login launch, not quiet", true, false, true, true},
                             Case{"launched by the user", false, true, true, true}}) {
        SCOPED_TRACE(test.name);
        // Written to the fixture's defaults before the app is made.
        m_defaults.values[app::AppSettings::opensQuietlyAtLoginKey] = test.quietly;
        TallyroApp::Launch launch;
        launch.atLogin = test.atLogin;
        launch.trayItemShown = [&] { return test.trayShown; };
        TallyroApp &app = makeApp(exampleModel(), std::move(launch));
        app.launch();
        // The window is visible right after launch in every case; only after the event pass below
        // does the first case hide it.
        EXPECT_TRUE(app.mainWindow().isVisible());
        QCoreApplication::processEvents();
        EXPECT_EQ(app.mainWindow().isVisible(), test.windowStays);
        // The history opens either way.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return m_model->mode() == app::AppMode::example(); }, 60'000));
        // Torn down by hand so that the next case gets a fresh app and model.
        TearDown();
    }
}

TEST_F(LaunchTest, ClosingTheLastWindowKeepsTheApplicationRunning)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    // Quitting on the last window's close is off, so closing the main window leaves the quit count
    // at zero and the model not shutting down.
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    app.mainWindow().close();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_quits, 0);
    EXPECT_FALSE(m_model->isShuttingDown());
}

TEST_F(LaunchTest, ShowingTheMainWindowAgainAfterItWasClosed)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    app.mainWindow().close();
    ASSERT_TRUE(m_model->openMainWindowAction());
    m_model->openMainWindowAction()();
    EXPECT_TRUE(app.mainWindow().isVisible());
}

// A second launch shows the window through the same action: a minimised window comes back,
// maximised again when it was.
TEST_F(LaunchTest, ShowingTheMainWindowAgainBringsBackAMinimisedWindowAsItWas)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    ASSERT_TRUE(m_model->openMainWindowAction());
    // Each starting state is minimised on top, and the action must bring back the state without
    // the minimised flag; WindowActive is masked out of the comparison.
    for (const Qt::WindowStates before :
         {Qt::WindowStates(), Qt::WindowStates(Qt::WindowMaximized)}) {
        SCOPED_TRACE(before == Qt::WindowMaximized ? "maximised" : "normal");
        app.mainWindow().setWindowState(before | Qt::WindowMinimized);
        m_model->openMainWindowAction()();
        EXPECT_EQ(app.mainWindow().windowState() & ~Qt::WindowActive, before);
        EXPECT_TRUE(app.mainWindow().isVisible());
    }
}

TEST_F(LaunchTest, WindowsCarryTheApplicationIconAndDesktopEntry)
{
    TallyroApp &app = makeApp(exampleModel());
    const QIcon icon = app.mainWindow().windowIcon();
    // Every bitmap size the app icon provides must appear in the window icon, and its 48-pixel
    // rendering must equal the app icon's own image.
    for (const int side : ui::AppIcon::bitmapSides())
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side))) << side;
    EXPECT_EQ(icon.pixmap(48).toImage(), ui::AppIcon::image(48));
    EXPECT_EQ(QGuiApplication::desktopFileName(), platform::ApplicationIdentity::id());
}

} // namespace
} // namespace tallyro::shell
