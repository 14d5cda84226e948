#pragma once

#include "ui/foundation/ViewEnvironment.h"

#include <QPalette>

namespace tallyro::ui {

// The palette of the platform controls the frame uses (pop-up menus, scroll bars), in the
// colours of the window's appearance.
QPalette framePalette(const ViewEnvironment &environment);

// `palette` for a check box: Fusion draws the box's border from the window colour, darkened,
// which vanishes on the dark ground. The window colour given here darkens to the slate tone.
// A disabled box is drawn faint, whatever colours `palette` gives its label.
QPalette checkBoxPalette(QPalette palette, const ViewEnvironment &environment);

} // namespace tallyro::ui
