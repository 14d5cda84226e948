#pragma once

#include "ui/foundation/ViewEnvironment.h"

#include <QPalette>

namespace tallyro::ui {

// The palette of the platform controls the frame uses (pop-up menus, scroll bars), in the
// colours of the window's appearance.
QPalette framePalette(const ViewEnvironment &environment);

} // namespace tallyro::ui
