#pragma once

#include "ui/accessibility/AtSpiRequest.h"

namespace tallyro::ui {

// Answers where an object or a character of its text lies, and which object lies at a point,
// in the desktop's pixels: Qt 6.4 answers and asks in its own device-independent pixels, half
// the desktop's at a scale of 2, so a magnifier or a reader's mouse review points elsewhere.
// Window and parent coordinates are measured from the same window or parent whatever is asked,
// so what one answer tells another finds again. Every other request is left to Qt.
AtSpiAnswer answerExtentRequest(const AtSpiRequest &request);

} // namespace tallyro::ui
