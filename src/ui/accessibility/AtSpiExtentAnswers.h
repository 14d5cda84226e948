#pragma once

#include "ui/accessibility/AtSpiRequest.h"

namespace tallyro::ui {

// Answers where an object or a character of its text lies, and which object lies at a point,
// in the desktop's pixels: Qt 6.4 answers and asks in its own device-independent pixels, half
// the desktop's at a scale of 2, so a magnifier or a reader's mouse review points elsewhere.
// Window coordinates start at the top-level window the object shows in (a popup's own) and
// parent coordinates at its parent, for every request alike, so that what one answer tells
// another finds again: Qt measures some from the nearest object it calls a window, the screen
// where there is none, and others from the object's own window. Every other request is left
// to Qt.
AtSpiAnswer answerExtentRequest(const AtSpiRequest &request);

} // namespace tallyro::ui
