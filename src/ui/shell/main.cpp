// Starts Tallyro: one model, its main window, and the launch step that opens the history or
// shows the example.
#include "PlaceholderPage.h"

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
    QCoro::Task<> launching = model.launch();
    return QApplication::exec();
}
