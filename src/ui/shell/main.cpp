// Starts Tallyro: one model, its main window, and the launch step that opens the history or
// shows the example.
#include "ui/shell/AboutWindow.h"
#include "ui/shell/PlaceholderPage.h"
#include "ui/shell/SettingsWindow.h"
#include "ui/shell/TrayItem.h"

#include "app/AppModel.h"
#include "app/LaunchOptions.h"
#include "platform/SettingsUserDefaults.h"
#include "ui/frame/MainWindow.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QStyleFactory>

using namespace tallyro;

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallyro"));
    QApplication::setOrganizationName(QStringLiteral("Tallyro"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    const std::unique_ptr<platform::SettingsUserDefaults> defaults =
        platform::SettingsUserDefaults::standard(QApplication::arguments());
    const app::LaunchOptions options =
        app::LaunchOptions::read(QProcessEnvironment::systemEnvironment(), *defaults);
    app::AppModel model(nullptr, *defaults, options);

    ui::MainWindow window(model, [&model](app::Destination destination) {
        return shell::makePlaceholderPage(model, destination);
    });
    model.setOpenMainWindowAction([&window] {
        window.show();
        window.raise();
        window.activateWindow();
    });
    window.show();
    // The About and Settings windows and the tray item.
    shell::AboutWindow about(model);
    shell::SettingsWindow settings(model);
    shell::TrayItem tray(model, {.openSettings = [&settings] { settings.present(); },
                                 .quit = [] { QApplication::quit(); }});
    QCoro::Task<> launching = model.launch();
    return QApplication::exec();
}
