#include "FakeStatusNotifierWatcher.h"
#include "PrivateSessionBus.h"
#include "ShellFixture.h"

#include "QuietStart.h"
#include "app/AppSettings.h"
#include "ui/frame/MainWindow.h"

#include <QDBusConnectionInterface>
#include <QSystemTrayIcon>

#include <iostream>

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

    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<FakeStatusNotifierWatcher> m_tray;
};

TEST_F(TrayHostTest, ATrayThatAppearsAfterStartGetsTheItem)
{
    auto model = exampleModel();
    TrayItem tray(*model, {});
    TrayHostWatch watch;
    QCoreApplication::processEvents();
    EXPECT_FALSE(watch.hostRegistered());
    EXPECT_FALSE(tray.isShown());

    if (!startTray())
        GTEST_SKIP() << "the session bus was connected before the test's own bus started";
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.hostRegistered(); }, 60'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray.icon() != nullptr; }, 60'000));
    // Only a platform plugin with a status-notifier tray (not the offscreen one) puts it there.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        std::cout << "this platform plugin has no status-notifier tray: the item is made, "
                     "not shown\n";
        return;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_tray->registrations() > 0; }, 60'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray.isShown(); }, 60'000));
}

class QuietStartTest : public ShellFixture {
protected:
    TallyroApp &launchAtLogin()
    {
        m_defaults.values[app::AppSettings::opensQuietlyAtLoginKey] = true;
        TallyroApp::Launch launch;
        launch.atLogin = true;
        launch.trayItemShown = [this] { return m_trayShown; };
        TallyroApp &app = makeApp(exampleModel(), std::move(launch));
        app.launch();
        QCoreApplication::processEvents();
        return app;
    }

    void trayAppears(TallyroApp &app)
    {
        m_trayShown = true;
        emit app.tray().shownChanged(true);
        QCoreApplication::processEvents();
    }

    bool m_trayShown = false;
};

TEST_F(QuietStartTest, TheWindowGoesOnlyOnceATrayThatCameLaterShowsTheItem)
{
    TallyroApp &app = launchAtLogin();
    EXPECT_TRUE(app.mainWindow().isVisible());
    trayAppears(app);
    EXPECT_FALSE(app.mainWindow().isVisible());
    // Only once: a tray that comes back later leaves the window the user opened.
    app.showMainWindow();
    trayAppears(app);
    EXPECT_TRUE(app.mainWindow().isVisible());
}

TEST_F(QuietStartTest, AWindowAskedForBeforeTheTrayCameStaysOpen)
{
    TallyroApp &app = launchAtLogin();
    app.showMainWindow();
    trayAppears(app);
    EXPECT_TRUE(app.mainWindow().isVisible());
}

TEST(QuietStartWindowsTest, ClosesOnlyWindowsThatCouldBeTheMainWindow)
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
