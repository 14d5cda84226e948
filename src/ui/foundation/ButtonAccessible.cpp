/*
 * Builds the accessible interface for buttons, reading role, checked state, a StyledButton's
 * resting and an owned menu's visibility from the button each time it is asked. Both the press and
 * the toggle action run as a delayed click. An owned menu, found as a direct QMenu child, is added
 * after the widget's own children only while it is visible, so childCount, child and indexOfChild
 * must agree on that one extra last index.
 */
#include "ui/foundation/ButtonAccessible.h"

#include "ui/foundation/OwnAccessibility.h"
#include "ui/foundation/StyledButton.h"

#include <QAbstractButton>
#include <QMenu>

namespace tallyro::ui {

namespace {

QAccessible::Role roleOf(const QAbstractButton &button)
{
    // Asked before the checkable test, so a checkable button marked as a choice reads as a radio
    // button.
    if (isExposedAsChoice(button))
        return QAccessible::RadioButton;
    return button.isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
}

// The title as it reads: "&" marks the shortcut letter and "&&" shows one "&".
QString withoutShortcutMarks(const QString &title)
{
    QString read;
    read.reserve(title.size());
    for (qsizetype at = 0; at < title.size(); ++at) {
        // An "&" followed by any character is dropped and that character kept: "&Save" reads
        // "Save" and "A&&B" reads "A&B"; a trailing "&" stays.
        if (title.at(at) == u'&' && at + 1 < title.size())
            ++at;
        read += title.at(at);
    }
    return read;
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

QMenu *ButtonAccessible::ownMenu() const
{
    return button()->findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
}

QMenu *ButtonAccessible::openMenu() const
{
    QMenu *menu = ownMenu();
    return menu && menu->isVisible() ? menu : nullptr;
}

QAccessible::Role ButtonAccessible::role() const
{
    return roleOf(*button());
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Check boxes and radio buttons alike report checkable and their checked state.
    if (role() != QAccessible::Button) {
        state.checkable = true;
        state.checked = button()->isChecked();
    }
    // Resting, it may keep the keyboard but takes no press.
    const auto *styled = qobject_cast<const StyledButton *>(button());
    if (styled && styled->isResting())
        state.disabled = true;
    if (button()->isDown())
        state.pressed = true;
    if (ownMenu()) {
        state.hasPopup = true;
        state.expandable = true;
        // With an owned menu, expanded and collapsed are always opposite.
        state.expanded = openMenu() != nullptr;
        state.collapsed = !state.expanded;
    }
    return state;
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        if (!button()->accessibleName().isEmpty())
            return button()->accessibleName();
        return withoutShortcutMarks(button()->text());
    case QAccessible::Description: {
        const QString description = QAccessibleWidget::text(kind);
        // Compares with the name as text(Name) gives it: a tooltip "Save" on a button named "Save"
        // yields an empty description.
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
    // Press comes first, toggle second for checkable roles, then the base class's actions.
    return names << QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction() && actionName != toggleAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Disabled includes a resting StyledButton, so no click is made while it rests.
    if (state().disabled)
        return;
    // Later, as a click would come: an action that opens a dialog must not hold the caller.
    button()->animateClick();
}

int ButtonAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + (openMenu() ? 1 : 0);
}

QAccessibleInterface *ButtonAccessible::child(int index) const
{
    // The index just past the widget's own children is the open menu's slot; without an open menu
    // it falls to the base class.
    if (index == QAccessibleWidget::childCount() && openMenu())
        return QAccessible::queryAccessibleInterface(openMenu());
    return QAccessibleWidget::child(index);
}

int ButtonAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (child && openMenu() && child->object() == openMenu())
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}

QStringList ButtonAccessible::keyBindingsForAction(const QString &actionName) const
{
    // Only the press action reports the button's shortcut, in the platform's native text.
    if (actionName == pressAction() && !button()->shortcut().isEmpty())
        return {button()->shortcut().toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

} // namespace tallyro::ui
