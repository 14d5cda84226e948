#include "ui/foundation/ButtonAccessible.h"

#include "ui/foundation/OwnAccessibility.h"

#include <QAbstractButton>

namespace tallyro::ui {

namespace {

QAccessible::Role roleOf(const QAbstractButton &button)
{
    if (isExposedAsChoice(button))
        return QAccessible::RadioButton;
    return button.isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
}

} // namespace

ButtonAccessible::ButtonAccessible(QAbstractButton *button)
    : QAccessibleWidget(button, roleOf(*button))
{
}

QAbstractButton *ButtonAccessible::button() const
{
    return static_cast<QAbstractButton *>(widget());
}

QAccessible::Role ButtonAccessible::role() const
{
    return roleOf(*button());
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (role() != QAccessible::Button) {
        state.checkable = true;
        state.checked = button()->isChecked();
    }
    if (button()->isDown())
        state.pressed = true;
    return state;
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        if (!button()->accessibleName().isEmpty())
            return button()->accessibleName();
        return button()->text();
    case QAccessible::Description: {
        const QString description = QAccessibleWidget::text(kind);
        return description == text(QAccessible::Name) ? QString() : description;
    }
    default:
        return QAccessibleWidget::text(kind);
    }
}

QStringList ButtonAccessible::actionNames() const
{
    QStringList names{pressAction()};
    if (role() != QAccessible::Button)
        names << toggleAction();
    return names << QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction() && actionName != toggleAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (!button()->isEnabled())
        return;
    // Later, as a click would come: an action that opens a dialog must not hold the caller.
    button()->animateClick();
}

QStringList ButtonAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction() && !button()->shortcut().isEmpty())
        return {button()->shortcut().toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

} // namespace tallyro::ui
