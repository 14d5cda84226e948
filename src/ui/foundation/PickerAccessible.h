#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace tallyro::ui {

// How assistive technology sees a named pop-up picker: by its name ("Direction", "Sort",
// "Locations", "Go to") with the chosen item as its value. Qt's own interface on Linux names a
// pop-up by its current item alone, so a screen reader never says what the picker chooses.
class PickerAccessible : public QAccessibleWidget
{
public:
    explicit PickerAccessible(QComboBox *picker);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QComboBox *picker() const;
    bool isOpen() const;
};

} // namespace tallyro::ui
