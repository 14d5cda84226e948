#pragma once

class QBoxLayout;
class QWidget;

namespace tallyro::ui {

// Takes `widget` out of `layout` and out of sight now, and deletes it once the event that may
// have led here (a click on one of its own buttons) has returned. Null does nothing.
void removeLater(QBoxLayout &layout, QWidget *widget);

} // namespace tallyro::ui
