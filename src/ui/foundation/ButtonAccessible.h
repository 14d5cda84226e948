#pragma once

#include <QAccessibleWidget>

class QAbstractButton;
class QMenu;

namespace tallyro::ui {

// How assistive technology sees the program's buttons: a push button, a check box, or a radio
// button checked while chosen. Every action (press, toggle) does what a click does, so a screen
// reader can never change a checked state behind the back of the model that the click informs.
// A button named by its title alone is read as the title shows, without its shortcut marks
// ("&Save" of Qt's own dialogs reads "Save").
// A StyledButton resting while its work runs is told disabled, even while it keeps the focus.
// A tooltip that only repeats the name is not offered again as the description. A menu the
// button opens (a menu it owns) is its last child while open: Qt leaves such pop-ups out of
// the tree, so a screen reader could not read their items.
class ButtonAccessible : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(QAbstractButton *button);

    // Read live: a button may be asked for before it is marked as a choice.
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QAbstractButton *button() const;
    QMenu *ownMenu() const;
    QMenu *openMenu() const;
};

} // namespace tallyro::ui
