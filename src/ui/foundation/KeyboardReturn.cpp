#include "ui/foundation/KeyboardReturn.h"

#include <QApplication>
#include <QWidget>

namespace tallyro::ui {

KeyboardReturn::KeyboardReturn(QWidget *opener)
{
    // The opener's window even where a window manager has just passed the keyboard elsewhere,
    // as a dialog opened straight after another one closed may find it.
    QWidget *const focused = QApplication::focusWidget();
    m_window = opener ? opener->window() : focused ? focused->window() : nullptr;
    if (focused && focused->window() == m_window)
        m_control = focused;
    else if (m_window)
        m_control = m_window->focusWidget();
}

KeyboardReturn::~KeyboardReturn()
{
    // To the window, and there to the control that had the keyboard, or to the one its view
    // keeps in that control's place.
    if (m_window)
        m_window->activateWindow();
    if (m_control)
        m_control->setFocus(Qt::OtherFocusReason);
}

} // namespace tallyro::ui
