// Starts Tallyro, or shows the main window of the Tallyro already running on the same
// history; prints its usage or version when asked to.
#include "ApplicationAppearance.h"
#include "CommandLine.h"
#include "HistoryClaim.h"
#include "InterfaceTranslations.h"
#include "SingleInstance.h"
#include "TallyroApp.h"

#include "app/AppModel.h"
#include "app/AppSettings.h"
#include "app/LaunchOptions.h"
#include "app/QuitController.h"
#include "platform/AutostartEntry.h"
#include "platform/ExitDelay.h"
#include "platform/ExitLeavingStuckThreads.h"
#include "platform/SettingsUserDefaults.h"
#include "ui/foundation/KeptFileDialog.h"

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
    shell::InterfaceTranslations::install(application);
    const QString text = request == shell::CommandLine::Request::help
                             ? shell::CommandLine::helpText()
                             : shell::CommandLine::versionText() + QLatin1Char('\n');
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
}

// The application from launch to quit.
int run(int argc, char **argv)
{
    const shell::CommandLine::Request request =
        shell::CommandLine::read(argumentsOf(argc, argv));
    if (request != shell::CommandLine::Request::start)
        return printRequested(request, argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallyro"));
    QApplication::setOrganizationName(QStringLiteral("Tallyro"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    shell::InterfaceTranslations::install(application);

    const std::unique_ptr<platform::SettingsUserDefaults> defaults =
        platform::SettingsUserDefaults::standard(QApplication::arguments());
    const app::LaunchOptions options =
        app::LaunchOptions::read(QProcessEnvironment::systemEnvironment(), *defaults);

    shell::HistoryClaim claim = shell::HistoryClaim::make(
        options.dataDirectory, options.trackingEnabled && options.dataDirectoryRefusal.isEmpty());
    if (claim.outcome() == shell::HistoryClaim::Outcome::handedOver)
        return 0;
    if (claim.outcome() == shell::HistoryClaim::Outcome::refused) {
        qCritical("%s %s", qUtf8Printable(claim.refusalText()),
                  qUtf8Printable(claim.refusalDetail()));
        shell::launchRefusalAlert(claim.refusalText(), claim.refusalDetail(),
                                  app::AppSettings::read(*defaults).appearance)
            ->exec();
        return 1;
    }

    app::AppModel model(nullptr, *defaults, options);
    shell::TallyroApp::Launch launch;
    launch.atLogin = platform::AutostartEntry::isLoginLaunch(QApplication::arguments());
    shell::TallyroApp tallyro(model, std::move(launch));
    if (claim.instance())
        QObject::connect(claim.instance(), &shell::SingleInstance::showRequested, &tallyro,
                         &shell::TallyroApp::showMainWindow);
    tallyro.quitController().watchSystemRequests([&claim] { claim.giveUpBeforeForcedEnd(); });
    tallyro.launch();
    const int status = QApplication::exec();
    // Threads the wind-down still waits for may be stuck in a file system that stopped
    // answering, and tearing down would wait for them forever; so may a statement's hidden
    // file that is removed once its file system answers. Every commit is already whole on
    // disk (the write-ahead log keeps an unfinished one out), and a check that did not finish
    // is made again at the next launch, which may come while they still wait.
    const app::QuitController &quit = tallyro.quitController();
    if (quit.isWindDownPending() || platform::ExitDelay::anyAlive()) {
        claim.giveUp();
        defaults->sync();
        platform::exitLeavingStuckThreads(status, quit.isRequestedAgain()
                                                      ? platform::DelayedWork::leftUndone
                                                      : platform::DelayedWork::awaited);
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    const int status = run(argc, argv);
    // Everything of the application is torn down; a file dialog's reading may still wait in
    // a file system that stopped answering, and the process must not hold its locks as long.
    if (ui::KeptFileDialog::anyMade())
        platform::exitLeavingStuckThreads(status);
    return status;
}
