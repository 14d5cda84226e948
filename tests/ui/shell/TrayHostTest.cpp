#include "FakeStatusNotifierWatcher.h"
#include "PrivateSessionBus.h"
#include "ShellFixture.h"

#include "QuietStart.h"
#include "app/AppSettings.h"
#include "ui/frame/MainWindow.h"

#include <QDBusConnectionInterface>
#include <QSystemTrayIcon>

namespace tallyro::shell {
namespace {

// The tray as a panel offers it: a status-notifier watcher with its host on a session bus of
// the test's own. The bus must be this process's session bus from the start, which ctest's
// one process per test gives.
class TrayHostTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        m_bus = std::make_unique<PrivateSessionBus>();
        if (m_bus->address().isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed or did not start";
        m_defaults.values[app::AppSettings::opensQuietlyAtLoginKey] = true;
    }

    void TearDown() override
    {
        ShellFixture::TearDown();
        m_tray.reset();
        m_bus.reset();
    }

    // Starts the tray; false when the process was on another session bus already.
    bool startTray()
    {
        m_tray = std::make_unique<FakeStatusNotifierWatcher>(m_bus->address());
        const auto *bus = QDBusConnection::sessionBus().interface();
        return m_tray->claimed() && bus && bus->isServiceRegistered(TrayHostWatch::watcherService);
    }

    TallyroApp &launchAtLogin()
    {
        TallyroApp::Launch launch;
        launch.atLogin = true;
        TallyroApp &app = makeApp(exampleModel(), std::move(launch));
        app.launch();
        return app;
    }

    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<FakeStatusNotifierWatcher> m_tray;
};

TEST_F(TrayHostTest, QuietLoginStartWithATrayKeepsTheItemAndHidesTheWindow)
{
    if (!startTray())
        GTEST_SKIP() << "the session bus was connected before the test's own bus started";
    TallyroApp &app = launchAtLogin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.mainWindow().isVisible(); }, 60'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_tray->registrations() > 0; }, 60'000));
    ASSERT_TRUE(app.tray().icon());
    EXPECT_TRUE(app.tray().icon()->isVisible());
    EXPECT_TRUE(app.tray().isShown());
    // The history opens and checks run all the same.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return m_model->mode() == app::AppMode::example(); }, 60'000));
}

TEST_F(TrayHostTest, ATrayThatAppearsAfterStartGetsTheItemAndOnlyThenHidesTheWindow)
{
    TallyroApp &app = launchAtLogin();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_model->mode() == app::AppMode::example(); }, 60'000));
    // No tray yet: the window is the only way to reach the program, so it stays.
    EXPECT_TRUE(app.mainWindow().isVisible());
    EXPECT_FALSE(app.tray().isShown());

    if (!startTray())
        GTEST_SKIP() << "the session bus was connected before the test's own bus started";
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_tray->registrations() > 0; }, 60'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.tray().isShown(); }, 60'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.mainWindow().isVisible(); }, 60'000));
}

TEST_F(TrayHostTest, AWindowAskedForBeforeTheTrayCameStaysOpen)
{
    TallyroApp &app = launchAtLogin();
    QCoreApplication::processEvents();
    app.showMainWindow();
    if (!startTray())
        GTEST_SKIP() << "the session bus was connected before the test's own bus started";
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.tray().isShown(); }, 60'000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(app.mainWindow().isVisible());
}

TEST(QuietStartTest, ClosesOnlyWindowsThatCouldBeTheMainWindow)
{
    struct Case {
        const char *name;
        Qt::WindowFlags flags;
        bool stays;
    };
    for (const Case &test :
         {Case{"ordinary window", Qt::Window, false}, Case{"dialog", Qt::Dialog, false},
          Case{"tool window (the mini window)", Qt::Tool, true},
          // The X11 tray's own icon is such a window.
          Case{"window the window manager never sees",
               Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint, true}}) {
        SCOPED_TRACE(test.name);
        QWidget window(nullptr, test.flags);
        window.show();
        closeMainWindows();
        EXPECT_EQ(window.isVisible(), test.stays);
    }
}

} // namespace
} // namespace tallyro::shell
