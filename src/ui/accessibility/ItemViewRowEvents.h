#pragma once

namespace tallyro::ui {

// What Qt 6.4's item views tell assistive technology of their rows, put right before a screen
// reader hears it: the keyboard is on the row that is the view's current one, in the view that
// has the keyboard, and no view that doesn't show tells of its rows.
//
// A file dialog's list and its detailed view share one selection, and the hidden one tells of
// its rows too: a screen reader would hear the keyboard go to a row of a view that is not
// there. Qt also tells of a view taking the keyboard as of the view alone, so the row the
// keyboard is on goes unheard when Tab comes into a list; and a view whose current row moves
// while the keyboard is elsewhere (a dialog showing another folder while a name is typed) tells
// of the keyboard going there. Here the keyboard's row is told by the view's own interface,
// which names it straight from the view's current row, whatever the view's length.
namespace ItemViewRowEvents {

// From now on, for every view of the process. Safe to call any number of times.
void install();

} // namespace ItemViewRowEvents

} // namespace tallyro::ui
