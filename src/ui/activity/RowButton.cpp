/*
 * Wraps a content widget in a focusable row button with a hover fill, no tooltip, and its spoken
 * name and hint, and lets Return and Enter click it.
 */
#include "ui/activity/RowButton.h"

#include "ui/foundation/RowButtonStyle.h"

#include <QKeyEvent>

namespace tallyro::ui {

RowButton::RowButton(QWidget *content, const QString &spoken, const QString &hint,
                     QWidget *parent)
    : StyledButton(std::make_unique<RowButtonStyle>(ThemeColor::surfaceHover()), QString(), parent)
{
    setContent(content);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(spoken);
    setAccessibleDescription(hint);
    setToolTip(QString());
}

void RowButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and Enter are handled here; every other key, Space among them, goes to the base
        // class.
        animateClick();
        return;
    }
    StyledButton::keyPressEvent(event);
}

} // namespace tallyro::ui
