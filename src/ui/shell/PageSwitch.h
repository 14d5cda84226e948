#pragma once

#include "app/AppMode.h"
#include "app/Destination.h"

class QWidget;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {
class FolderChooser;
}

namespace tallyro::shell {

// The one place that makes the main window's page for a destination.
QWidget *makePage(app::AppModel &model, ui::FolderChooser &chooser,
                  app::Destination destination);

// The screen of a first run: the startup settings while onboarding, then the setup page.
QWidget *makeFirstRunPage(app::AppModel &model, ui::FolderChooser &chooser,
                          const app::AppMode &mode);

} // namespace tallyro::shell
