#pragma once

#include "ui/foundation/ControlIdentity.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace tallyro::ui {

// Keeps the keyboard focus where the person left it when the program takes the control away
// for a while: a button disabled while its work runs, a page rebuilt after a check, a reload
// or a change of day. Qt then hands the focus to some other control; once the control, or
// the one that replaces it (same identifier and accessible name, same window), can take
// focus again, it gets the focus back, unless the person has pressed a key (more than a
// modifier) or a button or the focus was moved on purpose in between.
class FocusKeeper final : public QObject
{
public:
    // Keeps the focus in every window of the application from now on. Safe to call any
    // number of times.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The control the focus was taken from.
    struct Left
    {
        QPointer<QWidget> control;
        QPointer<QWidget> window;
        ControlIdentity identity;
        Qt::FocusReason reason;
    };

    explicit FocusKeeper(QObject *parent);

    void followFocus(QWidget *old, QWidget *now);
    bool replaces(const QWidget &candidate) const;
    void offer(QWidget &candidate);

    std::optional<Left> m_left;
    // Why the focus last changed, and how the control that has it came by it.
    Qt::FocusReason m_changeReason = Qt::OtherFocusReason;
    Qt::FocusReason m_focusCameBy = Qt::OtherFocusReason;
};

} // namespace tallyro::ui
