#pragma once

#include <QPointer>

class QWidget;

namespace tallyro::ui {

// Hands the keyboard back once a modal dialog has closed: to the window of the dialog's opener,
// or without one to the window that had the keyboard, and there to the control that had it
// last. Without a window manager to hand it back, no control would have it; with one, it may
// pick another window of the program than the one the person came from.
class KeyboardReturn final {
public:
    // Notes where the keyboard is now; `opener` may be none.
    explicit KeyboardReturn(QWidget *opener);
    ~KeyboardReturn();

    KeyboardReturn(const KeyboardReturn &) = delete;
    KeyboardReturn &operator=(const KeyboardReturn &) = delete;

private:
    QPointer<QWidget> m_control;
    // The window outlives a control that its view rebuilds while the dialog shows.
    QPointer<QWidget> m_window;
};

} // namespace tallyro::ui
