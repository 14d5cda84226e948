#pragma once

#include "ui/accessibility/AtSpiRequest.h"

namespace tallyro::ui {

// Answers the table requests about a cell that isn't there (a row or column out of range)
// with an empty answer: Qt 6.4 reads a cell it never found there and ends the program. The
// requests about cells that are there are left to Qt.
AtSpiAnswer answerTableRequest(const AtSpiRequest &request);

} // namespace tallyro::ui
