#pragma once

#include "app/Destination.h"

class QWidget;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// The one place that makes the main window's page for a destination.
QWidget *makePage(app::AppModel &model, app::Destination destination);

} // namespace tallyro::shell
