#pragma once

namespace tallyro::ui {

// Qt 6.4's own bridge to the accessibility bus, switched as Qt switches it when it learns that
// the desktop's status changed. Qt has no call for this; the bridge is reached through the
// answers it registers on the bus, so only once it has gone on at least once.
namespace QtAtSpiBridge {

// Whether the bridge tells the bus of the program's changes.
bool isOn();

// Switches the bridge on or off. Warns where there is no bridge of Qt 6.4's making to switch.
void turn(bool on);

} // namespace QtAtSpiBridge

} // namespace tallyro::ui
