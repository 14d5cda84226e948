#pragma once

#include <vector>

class QWidget;

namespace tallyro::ui {

// The controls of a window that Tab visits, in reading order: the order in which the window's
// layouts hold them (top to bottom, then leading to trailing within a row, as they are laid
// out), whenever they were made. Children placed without a layout follow their row-mates by
// position. Hidden and disabled controls and those that only pass their focus on are left out.
std::vector<QWidget *> tabStopsInReadingOrder(QWidget &root);

// Moves the keyboard focus of the window to the next (or previous) stop in reading order,
// from the control that has it, going round at the ends. False when the window has no stop.
bool moveFocusInReadingOrder(QWidget &window, bool forward);

} // namespace tallyro::ui
