#include "ChordAwareMenuBar.h"

#include <QKeyEvent>

namespace tallyro::shell {

namespace {

bool isAltKey(const QEvent &event)
{
    const int key = static_cast<const QKeyEvent &>(event).key();
    return key == Qt::Key_Alt || key == Qt::Key_Meta;
}

} // namespace

ChordAwareMenuBar::ChordAwareMenuBar(QWidget *parent) : QMenuBar(parent) {}

bool ChordAwareMenuBar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (!isAltKey(*event))
            break;
        // A screen reader holds each key event and hands back a copy, without the window
        // system's time, once it has seen it: the copy of the Alt press comes after a shortcut
        // (Alt+Left) has used the press, and Qt's bar would take it for a new press and open
        // when Alt is let go. A press with a time is always a new one.
        if (m_altDown && static_cast<QKeyEvent *>(event)->timestamp() == 0)
            return false;
        m_altDown = true;
        break;
    case QEvent::KeyRelease:
        if (isAltKey(*event))
            m_altDown = false;
        break;
    case QEvent::WindowDeactivate:
        // Alt may be let go in another window.
        m_altDown = false;
        break;
    default:
        break;
    }
    return QMenuBar::eventFilter(watched, event);
}

} // namespace tallyro::shell
