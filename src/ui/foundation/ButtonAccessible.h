#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace tallyro::ui {

// How assistive technology sees the program's buttons: a push button, a check box, or a radio
// button checked while chosen. Every action (press, toggle) does what a click does, so a screen
// reader can never change a checked state behind the back of the model that the click informs.
// A tooltip that only repeats the name is not offered again as the description.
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

private:
    QAbstractButton *button() const;
};

} // namespace tallyro::ui
