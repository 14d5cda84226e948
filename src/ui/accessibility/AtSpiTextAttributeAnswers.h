#pragma once

#include "ui/accessibility/AtSpiRequest.h"

class QAccessibleTextInterface;

namespace tallyro::ui {

// Answers the requests for a text's attributes around an offset where the text tells no runs
// of its own, as a line edit: Qt 6.4 answers a run of no characters at every offset, and a
// screen reader that reads a line run by run then leaves out its last character. Such a text
// has one style throughout, so its one run is the whole text, with no attributes. The texts
// that tell their runs are left to Qt.
AtSpiAnswer answerTextAttributes(const AtSpiRequest &request, QAccessibleTextInterface &text);

} // namespace tallyro::ui
