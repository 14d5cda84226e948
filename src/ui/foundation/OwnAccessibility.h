#pragma once

class QAbstractButton;

namespace tallyro::ui {

// Registers how assistive technology sees our own views (themed widgets), the program's
// buttons, its named pickers, its scroll areas and its boxes of controls with Qt's
// accessibility. Safe to call any number of times.
void installOwnAccessibility();

// Marks one button of a set of which one is chosen (a segment, a page, a day): assistive
// technology sees a radio button, checked while chosen, whose press acts as a click. Call it
// before the button is first shown.
void exposeAsChoice(QAbstractButton &button);
bool isExposedAsChoice(const QAbstractButton &button);

} // namespace tallyro::ui
