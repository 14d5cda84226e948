#pragma once

class QScrollArea;

namespace tallyro::ui {

// Makes a scroller a plain container for the keyboard: it takes no Tab stop of its own (it
// has no name a person would understand), and whichever control inside it takes the focus,
// by Tab, Shift+Tab or from a program, is scrolled into view.
void followFocusWithin(QScrollArea &scroller);

} // namespace tallyro::ui
