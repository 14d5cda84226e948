#include "ShellWindowsFixture.h"

#include "app/MiniWindowController.h"
#include "ui/frame/MainWindow.h"
#include "ui/locations/DialogFolderChooser.h"
#include "ui/shell/AboutWindow.h"
#include "ui/shell/PageSwitch.h"
#include "ui/shell/SettingsWindow.h"

#include <QImage>

namespace tallyro::shell {
namespace {

class AppearanceTest : public ShellWindowsFixture {};

QRgb corner(QWidget &window)
{
    return window.grab().toImage().pixel(2, 2);
}

TEST_F(AppearanceTest, SwitchingRepaintsEveryWindow)
{
    auto model = exampleModel();
    ui::DialogFolderChooser chooser;
    ui::MainWindow main(*model, [&](app::Destination destination) {
        return makePage(*model, chooser, destination);
    });
    AboutWindow about(*model);
    SettingsWindow settings(*model);
    model->miniWindow().show();
    QWidget &mini = *model->miniWindow().panel();
    const std::vector<std::pair<const char *, QWidget *>> windows{
        {"main", &main}, {"about", &about}, {"settings", &settings}, {"mini", &mini}};
    for (const auto &[name, window] : windows)
        window->show();

    std::vector<QRgb> dark;
    for (const auto &[name, window] : windows)
        dark.push_back(corner(*window));
    model->setAppearance(app::AppearanceMode::light);
    for (std::size_t index = 0; index < windows.size(); ++index)
        EXPECT_NE(corner(*windows[index].second), dark[index]) << windows[index].first;
    EXPECT_EQ(corner(about), QColor(0xE9E9E2).rgb());
    EXPECT_EQ(corner(settings), QColor(0xE9E9E2).rgb());

    model->setAppearance(app::AppearanceMode::dark);
    for (std::size_t index = 0; index < windows.size(); ++index)
        EXPECT_EQ(corner(*windows[index].second), dark[index]) << windows[index].first;
}

} // namespace
} // namespace tallyro::shell
