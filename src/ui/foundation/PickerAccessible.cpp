/*
 * Presents a non-editable combo box to assistive technology as a combo box named by its accessible
 * name and valued by its current text, with its list view as the only child and one toggle that
 * opens or closes the popup. isOpen, read from the view's visibility, drives both the expanded
 * state and that toggle.
 */
#include "ui/foundation/PickerAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace tallyro::ui {

PickerAccessible::PickerAccessible(QComboBox *picker)
    : QAccessibleWidget(picker, QAccessible::ComboBox)
{
}

QComboBox *PickerAccessible::picker() const
{
    return static_cast<QComboBox *>(widget());
}

bool PickerAccessible::isOpen() const
{
    return picker()->view() && picker()->view()->isVisible();
}

QString PickerAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        // An unnamed picker is known by its item, as Qt names it.
        if (picker()->accessibleName().isEmpty())
            return picker()->currentText();
        return picker()->accessibleName();
    case QAccessible::Value:
        return picker()->currentText();
    case QAccessible::Description: {
        const QString description = QAccessibleWidget::text(kind);
        // A description equal to the name would be spoken twice, so it is dropped.
        return description == picker()->accessibleName() ? QString() : description;
    }
    default:
        return QAccessibleWidget::text(kind);
    }
}

QAccessible::State PickerAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = true;
    state.expandable = true;
    state.expanded = isOpen();
    state.collapsed = !isOpen();
    return state;
}

int PickerAccessible::childCount() const
{
    return picker()->view() ? 1 : 0;
}

QAccessibleInterface *PickerAccessible::child(int index) const
{
    if (index != 0 || !picker()->view())
        return nullptr;
    return QAccessible::queryAccessibleInterface(picker()->view());
}

int PickerAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Any other interface, or none, is not a child: -1.
    return child && picker()->view() && child->object() == picker()->view() ? 0 : -1;
}

QStringList PickerAccessible::actionNames() const
{
    // The show-menu and press actions come ahead of the base actions, and both toggle the popup.
    return QStringList{showMenuAction(), pressAction()} << QAccessibleWidget::actionNames();
}

void PickerAccessible::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // An open popup is closed rather than shown again, so either action toggles.
    if (isOpen())
        picker()->hidePopup();
    else
        picker()->showPopup();
}

} // namespace tallyro::ui
