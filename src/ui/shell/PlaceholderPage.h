#pragma once

#include "app/Destination.h"

class QWidget;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// A page that is not built yet: its scroller and its header only.
QWidget *makePlaceholderPage(app::AppModel &model, app::Destination destination);

} // namespace tallyro::shell
