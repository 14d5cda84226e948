// Starts Tallyro, or shows the main window of the Tallyro already running on the same
// history; prints its usage or version when asked to.
#include "CommandLine.h"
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

#include <cstdio>

using namespace tallyro;

namespace {

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

// Answers on the terminal without opening a display, which may not exist there.
int printRequested(shell::CommandLine::Request request, int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString text = request == shell::CommandLine::Request::help
                             ? shell::CommandLine::helpText()
                             : shell::CommandLine::versionText() + QLatin1Char('\n');
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const shell::CommandLine::Request request =
        shell::CommandLine::read(argumentsOf(argc, argv));
    if (request != shell::CommandLine::Request::start)
        return printRequested(request, argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallyro"));
    QApplication::setOrganizationName(QStringLiteral("Tallyro"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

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
