#include "ui/foundation/KeyboardReturn.h"

#include <QApplication>
#include <QWidget>

namespace tallyro::ui {

KeyboardReturn::KeyboardReturn(QWidget *opener) : m_control(QApplication::focusWidget())
{
    QWidget *const owner = m_control ? m_control.data() : opener;
    m_window = owner ? owner->window() : nullptr;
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
