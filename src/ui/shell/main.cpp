// Starts Tallyro, or shows the main window of the Tallyro already running on the same
// history.
#include "InterfaceTranslations.h"
#include "SingleInstance.h"
#include "TallyroApp.h"

#include "app/AppModel.h"
#include "app/LaunchOptions.h"
#include "app/QuitController.h"
#include "platform/AutostartEntry.h"
#include "platform/SettingsUserDefaults.h"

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
    shell::InterfaceTranslations::install(application);

    const std::unique_ptr<platform::SettingsUserDefaults> defaults =
        platform::SettingsUserDefaults::standard(QApplication::arguments());
    const app::LaunchOptions options =
        app::LaunchOptions::read(QProcessEnvironment::systemEnvironment(), *defaults);

    shell::SingleInstance instance(shell::SingleInstance::serverName(options.dataDirectory));
    if (instance.askRunningToShow() || !instance.listen())
        return 0;

    app::AppModel model(nullptr, *defaults, options);
    shell::TallyroApp::Launch launch;
    launch.atLogin = platform::AutostartEntry::isLoginLaunch(QApplication::arguments());
    shell::TallyroApp tallyro(model, std::move(launch));
    QObject::connect(&instance, &shell::SingleInstance::showRequested, &tallyro,
                     &shell::TallyroApp::showMainWindow);
    tallyro.quitController().watchSystemRequests();
    tallyro.launch();
    return QApplication::exec();
}
