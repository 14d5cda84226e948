/*
 * Builds the widget for a main-window destination, or the first-run screen chosen by the app mode.
 * Each call makes a new page from the model. The folder chooser goes only to the locations page
 * and the non-onboarding setup page.
 */
#include "PageSwitch.h"

#include "ui/activity/ActivityPage.h"
#include "ui/history/StorageHistoryPage.h"
#include "ui/history/TrendsPage.h"
#include "ui/locations/LocationsPage.h"
#include "ui/locations/SetupPage.h"
#include "ui/locations/StartupSetupPage.h"
#include "ui/overview/OverviewPage.h"

namespace tallyro::shell {

QWidget *makePage(app::AppModel &model, ui::FolderChooser &chooser,
                  app::Destination destination)
{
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
    // Reached only for a value outside the five named destinations, and then the caller gets
    // nullptr.
    return nullptr;
}

QWidget *makeFirstRunPage(app::AppModel &model, ui::FolderChooser &chooser,
                          const app::AppMode &mode)
{
    if (mode.is(app::AppMode::Kind::onboarding))
        return new ui::StartupSetupPage(model);
    return new ui::SetupPage(model, chooser);
}

} // namespace tallyro::shell
