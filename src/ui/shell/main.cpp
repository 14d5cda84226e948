// Starts Tallyro: one model, its main window, and the launch step that opens the history or
// shows the example.
#include "app/AppModel.h"
#include "app/LaunchOptions.h"
#include "platform/SettingsUserDefaults.h"
#include "ui/activity/ActivityPage.h"
#include "ui/frame/MainWindow.h"
#include "ui/history/StorageHistoryPage.h"
#include "ui/history/TrendsPage.h"
#include "ui/locations/DialogFolderChooser.h"
#include "ui/locations/LocationsPage.h"
#include "ui/locations/SetupPage.h"
#include "ui/locations/StartupSetupPage.h"
#include "ui/overview/OverviewPage.h"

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

    ui::DialogFolderChooser chooser;
    ui::MainWindow window(model, [&model, &chooser](app::Destination destination) -> QWidget * {
        switch (destination) {
        case app::Destination::overview:
            return new ui::OverviewPage(model);
        case app::Destination::activity:
            return new ui::ActivityPage(model);
        case app::Destination::history:
            return new ui::StorageHistoryPage(model);
        case app::Destination::trends:
            return new ui::TrendsPage(model);
        case app::Destination::locations:
            return new ui::LocationsPage(model, chooser);
        }
        return nullptr;
    });
    window.body()->setFirstRunMaker([&model, &chooser](const app::AppMode &mode) -> QWidget * {
        if (mode.is(app::AppMode::Kind::onboarding))
            return new ui::StartupSetupPage(model);
        return new ui::SetupPage(model, chooser);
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
