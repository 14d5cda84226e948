#include "ui/foundation/FocusKeeper.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace tallyro::ui {

namespace {

FocusKeeper *installedKeeper = nullptr;

// Whether the focus left `old` because the program took it away rather than by the person's
// choice. A control made anew leaves the focus while it is hidden or being destroyed (focus
// cleared while its window stays active).
bool wasTakenAway(const QWidget &old, const QWidget *now)
{
    if (!old.window()->isVisible())
        return false;
    return !old.isVisible() || !old.isEnabled() || (!now && old.window()->isActiveWindow());
}

bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

} // namespace

FocusKeeper::FocusKeeper(QObject *parent) : QObject(parent) {}

void FocusKeeper::install()
{
    if (installedKeeper)
        return;
    installedKeeper = new FocusKeeper(qApp);
    qApp->installEventFilter(installedKeeper);
    connect(qApp, &QApplication::focusChanged, installedKeeper, &FocusKeeper::followFocus);
}

bool FocusKeeper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_changeReason = static_cast<QFocusEvent *>(event)->reason();
        break;
    case QEvent::KeyPress:
        // The person acts on what is there now; a modifier alone is the start of a shortcut,
        // as Ctrl+. that stops the check a disabled Check Now waits for.
        if (!isModifier(static_cast<QKeyEvent *>(event)->key()))
            m_left.reset();
        break;
    case QEvent::MouseButtonPress:
        // The person acts on what is there now.
        m_left.reset();
        break;
    case QEvent::Show:
    case QEvent::EnabledChange:
        if (m_left && watched->isWidgetType())
            offer(*static_cast<QWidget *>(watched));
        break;
    default:
        break;
    }
    return false;
}

void FocusKeeper::followFocus(QWidget *old, QWidget *now)
{
    const Qt::FocusReason oldCameBy = m_focusCameBy;
    m_focusCameBy = m_changeReason;
    if (old && wasTakenAway(*old, now)) {
        // Handed on again while the control is still away: the first one is kept.
        if (!m_left)
            m_left = Left{old, old->window(), ControlIdentity(*old), oldCameBy};
        return;
    }
    // Moved on purpose, by the person or the program; not merely back with its window.
    if (m_changeReason != Qt::ActiveWindowFocusReason && m_changeReason != Qt::PopupFocusReason)
        m_left.reset();
}

bool FocusKeeper::replaces(const QWidget &candidate) const
{
    if (&candidate == m_left->control)
        return true;
    return candidate.window() == m_left->window && m_left->identity.isTakenBy(candidate);
}

void FocusKeeper::offer(QWidget &candidate)
{
    if (!canTakeFocus(candidate) || !replaces(candidate))
        return;
    const Qt::FocusReason reason =
        m_left->reason == Qt::MouseFocusReason ? Qt::MouseFocusReason : Qt::OtherFocusReason;
    m_left.reset();
    candidate.setFocus(reason);
}

} // namespace tallyro::ui
