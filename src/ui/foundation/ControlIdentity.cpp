/*
 * Records a control's object name and accessible name so that a control bearing both again can
 * later be found and given the focus.
 */
#include "ui/foundation/ControlIdentity.h"

#include <QWidget>

namespace tallyro::ui {

ControlIdentity::ControlIdentity(const QWidget &control)
    : m_identifier(control.objectName()), m_name(control.accessibleName())
{
}

bool ControlIdentity::isTakenBy(const QWidget &candidate) const
{
    // A control with neither name matches nothing, so an unnamed record never picks an arbitrary
    // unnamed widget.
    const bool named = !m_identifier.isEmpty() || !m_name.isEmpty();
    return named && candidate.objectName() == m_identifier
           && candidate.accessibleName() == m_name;
}

QWidget *ControlIdentity::focusableIn(const QWidget &root) const
{
    // findChildren searches the whole subtree; the first matching, focusable widget in its order
    // is returned.
    for (QWidget *candidate : root.findChildren<QWidget *>()) {
        if (isTakenBy(*candidate) && canTakeFocus(*candidate))
            return candidate;
    }
    return nullptr;
}

bool canTakeFocus(const QWidget &control)
{
    // isVisible is true only while the control and all its ancestors are shown.
    return control.focusPolicy() != Qt::NoFocus && control.isEnabled() && control.isVisible();
}

} // namespace tallyro::ui
