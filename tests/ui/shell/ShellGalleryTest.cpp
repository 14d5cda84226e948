// Writes the shell's windows and the tray menu to PNGs for a look. Under a real X server
// (xvfb-run with QT_QPA_PLATFORM=xcb) it also takes the screen with the tray menu open.
#include "ShellWindowsFixture.h"

#include "ui/shell/AboutWindow.h"
#include "ui/shell/SettingsWindow.h"
#include "ui/shell/TrayItem.h"

#include <QDir>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

namespace tallyro::shell {
namespace {

// Builds the output folder from the build-time TALLYRO_SCREENS_DIR plus "/shell" and creates it,
// with any missing parents, on every call, so each save works even in a fresh build tree.
QString screensFolder()
{
    const QString folder = QStringLiteral(TALLYRO_SCREENS_DIR "/shell");
    QDir().mkpath(folder);
    return folder;
}

// Renders the widget offscreen with grab() and writes it as the given name plus ".png" in the
// shell folder; a failed write fails the test but not the remaining shots.
void save(QWidget &widget, const QString &name)
{
    // Wrapped notes take their final heights once the posted layout requests are handled.
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(screensFolder() + QLatin1Char('/') + name + ".png"));
}

class ShellGalleryTest : public ShellWindowsFixture {};

TEST_F(ShellGalleryTest, AboutAndSettings)
{
    // The whole gallery runs once per appearance, each round on a fresh model, and every file name
    // ends in that appearance's stored word.
    for (const app::AppearanceMode appearance :
         {app::AppearanceMode::dark, app::AppearanceMode::light}) {
        auto model = exampleModel();
        model->enterExample();
        model->setAppearance(appearance);
        const QString suffix = QLatin1Char('-') + app::storedWord(appearance);
        AboutWindow about(*model);
        about.show();
        save(about, QStringLiteral("about") + suffix);
        // The same About window is saved again after the text size changes, so this shot shows
        // whether the open window follows the model's text size.
        model->setTextSize(ui::TextSize::extraLarge);
        save(about, QStringLiteral("about-extra-large") + suffix);

        SettingsWindow settings(*model);
        settings.show();
        // One image per settings tab, numbered from 1. activate() lays the newly shown tab out
        // before the grab, so its size is final.
        for (int tab = 0; tab < settings.tabs()->count(); ++tab) {
            settings.tabs()->setCurrentIndex(tab);
            settings.layout()->activate();
            save(settings, QStringLiteral("settings-%1").arg(tab + 1) + suffix);
        }
        model->setUpdates(availableUpdates());
        // A new window is made after updates are offered, and index 4 is the fifth tab, matching
        // the "settings-5" name; the tab is chosen before show.
        SettingsWindow offering(*model);
        offering.tabs()->setCurrentIndex(4);
        offering.show();
        offering.layout()->activate();
        save(offering, QStringLiteral("settings-5-with-updates") + suffix);
    }
}

TEST_F(ShellGalleryTest, TrayMenu)
{
    auto model = exampleModel();
    // A recorded own day and paused checks give the menu the entries it shows in those states.
    model->setOwnToday(history::DayState::recorded({2'000'000, 5'000'000, 3}, false));
    model->setChecksPaused(true);
    TrayItem tray(*model, {});
    tray.menu().popup(QPoint(40, 40));
    // The menu must be exposed before it is grabbed, or the image may come out blank.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tray.menu()));
    save(tray.menu(), QStringLiteral("tray-menu"));
    // Only the xcb platform has a real screen to capture; grabWindow(0) takes the whole screen,
    // tray menu included.
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
            screensFolder() + QStringLiteral("/tray-menu-screen.png")));
    }
    tray.menu().hide();
}

} // namespace
} // namespace tallyro::shell
