#pragma once

namespace tallyro::ui {

// What Qt 6.4's item views tell assistive technology when the keyboard moves to another row,
// put right before a screen reader hears it: the row's cell of the view that shows, once.
//
// A file dialog's list and its detailed view share one selection, and the hidden one tells of
// its rows too: a screen reader hears the keyboard go to a row of a view that is not there
// (in the list, to the hidden tree's row). A list also names its item by the item's place, which
// Qt's accessible table reads as a place among all the cells: with the dialog's four columns,
// the list's third row is heard as the first row's third cell ("Folder"). Here a view that
// doesn't show tells nothing, and a list tells of its row's cell.
namespace ItemViewRowEvents {

// From now on, for every view of the process. Safe to call any number of times.
void install();

} // namespace ItemViewRowEvents

} // namespace tallyro::ui
