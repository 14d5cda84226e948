#pragma once

#include <QString>

class QWidget;

namespace tallyro::ui {

// What tells a control apart across a rebuild of the view that holds it: its identifier and
// its accessible name. A control made anew with both the same takes the old one's place.
class ControlIdentity {
public:
    explicit ControlIdentity(const QWidget &control);

    // Whether `candidate` takes the control's place; none does for a control named by neither.
    bool isTakenBy(const QWidget &candidate) const;
    // The control within `root` that takes the control's place and can take the focus now.
    QWidget *focusableIn(const QWidget &root) const;

private:
    QString m_identifier;
    QString m_name;
};

// Whether the control can be given the keyboard focus now.
bool canTakeFocus(const QWidget &control);

} // namespace tallyro::ui
