#pragma once

#include "ui/accessibility/AtSpiRequest.h"

namespace tallyro::ui {

// Answers the text requests that Qt 6.4 answers wrongly or never: the text around an offset
// by character, word, sentence or line, told apart by where each unit is anchored as the bus
// asks (Qt takes a word's start and end alike and, where no word starts or ends at the
// offset, loops for ever); the character at an offset; a range's extents (Qt walks every
// offset up to the end asked, however far past the text); the offset at a point of a window
// that isn't shown; insertions at offsets the text doesn't reach, which Qt would fill up
// to there; and a text's attributes where it has one style (see AtSpiTextAttributeAnswers).
// Every other request is left to Qt.
AtSpiAnswer answerTextRequest(const AtSpiRequest &request);

} // namespace tallyro::ui
