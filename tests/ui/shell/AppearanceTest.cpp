/*
 * Checks that changing the model's appearance repaints every top-level window, and that a launch
 * refusal uses the appearance it is given. AllWindows builds the main, about, settings and mini
 * windows over one model and shows them all. corners() reads one pixel from each window in list
 * order, so two readings can be compared index by index. The corners read before any setAppearance
 * call serve as the dark reference, because later setting dark must reproduce them exactly.
 */
#include "ShellWindowsFixture.h"

#include "app/MiniWindowController.h"
#include "platform/DesktopColorScheme.h"
#include "ui/frame/MainWindow.h"
#include "ui/locations/DialogFolderChooser.h"
#include "ui/frame/FramePalette.h"
#include "ui/frame/WindowEnvironment.h"
#include "ui/shell/AboutWindow.h"
#include "ui/shell/ApplicationAppearance.h"
#include "ui/shell/PageSwitch.h"
#include "ui/shell/SettingsWindow.h"

#include <QApplication>
#include <QImage>
#include <QStyle>

namespace tallyro::shell {
namespace {

class AppearanceTest : public ShellWindowsFixture {};

// Reads the pixel at (2, 2) of a new grab, just inside the top-left edge, so the result is what
// the window paints at that moment.
QRgb corner(QWidget &window)
{
    return window.grab().toImage().pixel(2, 2);
}

// Every window of the application over one model, shown.
class AllWindows {
public:
    // m_chooser is declared before m_main, so it is built first, and the page factory's reference
    // to it is valid whenever the main window asks for a page.
    explicit AllWindows(app::AppModel &model)
        : m_main(model,
                 [&](app::Destination destination) {
                     return makePage(model, m_chooser, destination);
                 }),
          m_about(model), m_settings(model)
    {
        model.miniWindow().show();
        // The tests index this list by position: 1 is about and 2 is settings.
        windows = {{"main", &m_main},
                   {"about", &m_about},
                   {"settings", &m_settings},
                   {"mini", model.miniWindow().panel()}};
        for (const auto &[name, window] : windows)
            window->show();
    }

    std::vector<QRgb> corners() const
    {
        std::vector<QRgb> colours;
        for (const auto &[name, window] : windows)
            colours.push_back(corner(*window));
        return colours;
    }

    std::vector<std::pair<const char *, QWidget *>> windows;

private:
    ui::DialogFolderChooser m_chooser;
    ui::MainWindow m_main;
    AboutWindow m_about;
    SettingsWindow m_settings;
};

TEST_F(AppearanceTest, SwitchingRepaintsEveryWindow)
{
    auto model = exampleModel();
    AllWindows all(*model);
    const auto &windows = all.windows;
    QWidget &about = *windows[1].second;
    QWidget &settings = *windows[2].second;

    // Read before any change of appearance; the last loop requires that setting dark gives back
    // exactly these pixels.
    const std::vector<QRgb> dark = all.corners();
    model->setAppearance(app::AppearanceMode::light);
    for (std::size_t index = 0; index < windows.size(); ++index)
        EXPECT_NE(corner(*windows[index].second), dark[index]) << windows[index].first;
    // Besides differing from dark, about and settings must show this exact light background.
    EXPECT_EQ(corner(about), QColor(0xE9E9E2).rgb());
    EXPECT_EQ(corner(settings), QColor(0xE9E9E2).rgb());

    model->setAppearance(app::AppearanceMode::dark);
    for (std::size_t index = 0; index < windows.size(); ++index)
        EXPECT_EQ(corner(*windows[index].second), dark[index]) << windows[index].first;
}

TEST_F(AppearanceTest, SystemFollowsTheDesktopColorScheme)
{
    auto model = exampleModel();
    AllWindows all(*model);
    const std::vector<QRgb> dark = all.corners();
    model->setAppearance(app::AppearanceMode::light);
    const std::vector<QRgb> light = all.corners();

    platform::DesktopColorScheme &desktop = platform::DesktopColorScheme::instance();
    // While the model follows the system, follow(1) must give the dark corners, and follow(0) or
    // follow(2) the light ones.
    desktop.follow(0);
    model->setAppearance(app::AppearanceMode::system);
    EXPECT_EQ(all.corners(), light);
    desktop.follow(1);
    EXPECT_EQ(all.corners(), dark);
    desktop.follow(2);
    EXPECT_EQ(all.corners(), light);

    // A chosen appearance stays what it is.
    model->setAppearance(app::AppearanceMode::light);
    desktop.follow(1);
    EXPECT_EQ(all.corners(), light);
    desktop.follow(0);
}

TEST_F(AppearanceTest, ALaunchRefusalShowsInTheUsersAppearance)
{
    // Refused before any window exists: the application's palette is still Qt's own.
    const QPalette before = QApplication::palette();
    for (const app::AppearanceMode appearance :
         {app::AppearanceMode::dark, app::AppearanceMode::light}) {
        // The palette is reset to the style's standard palette on each round, so the alert cannot
        // inherit what the previous appearance left.
        QApplication::setPalette(QApplication::style()->standardPalette());
        const auto alert = launchRefusalAlert(QStringLiteral("Tallyro can't open."),
                                              QStringLiteral("Quit it, then try again."),
                                              appearance);
        alert->show();
        const QPalette themed =
            ui::framePalette(ui::windowEnvironment(appearance, ui::TextSize::standard));
        // The alert's background must equal the Window colour of the frame palette built for the
        // same appearance at standard text size.
        EXPECT_EQ(corner(*alert), themed.color(QPalette::Window).rgb());
    }
    // Restored so that later tests find the palette this test found.
    QApplication::setPalette(before);
}

} // namespace
} // namespace tallyro::shell
