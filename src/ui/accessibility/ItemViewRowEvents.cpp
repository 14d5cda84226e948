#include "ui/accessibility/ItemViewRowEvents.h"

#include <QAbstractItemView>
#include <QAccessible>

namespace tallyro::ui::ItemViewRowEvents {

namespace {

// The handler installed before this one, which then gets every event instead of the platform.
QAccessible::UpdateHandler earlier = nullptr;

void sendOn(QAccessibleEvent *event)
{
    if (earlier) {
        earlier(event);
        return;
    }
    // A change of a table's rows was applied to its interface before the handler was called,
    // and would be applied again; the platform's bridge (AT-SPI) sends nothing for it.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    // Qt hands an event to the platform only while no handler is installed.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
}

// Whether `event`, of an item view, tells where the keyboard is or of a row selected.
bool tellsOfRow(const QAccessibleEvent &event)
{
    switch (event.type()) {
    case QAccessible::Focus:
        return true;
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
        return event.child() >= 0;
    default:
        return false;
    }
}

// Tells that the keyboard is in `view`: on its current row when it has one, else on the view.
void tellKeyboardIn(QAbstractItemView &view, QAccessibleEvent *event)
{
    QAccessibleInterface *viewInterface = QAccessible::queryAccessibleInterface(&view);
    if (QAccessibleInterface *row = viewInterface ? viewInterface->focusChild() : nullptr) {
        QAccessibleEvent onRow(row, QAccessible::Focus);
        sendOn(&onRow);
    } else if (event->child() < 0) {
        sendOn(event);
    }
}

void correct(QAccessibleEvent *event)
{
    // An event made of an interface names no object, and its child is no number.
    auto *view = qobject_cast<QAbstractItemView *>(event->object());
    if (!view || !tellsOfRow(*event)) {
        sendOn(event);
        return;
    }
    // The keyboard is on no row of a view that doesn't show, as a file dialog's other view.
    if (!view->isVisible())
        return;
    if (event->type() != QAccessible::Focus) {
        sendOn(event);
    } else if (view->hasFocus()) {
        tellKeyboardIn(*view, event);
    } else if (event->child() < 0) {
        // The view letting the keyboard go; its current row moving meanwhile takes no keyboard.
        sendOn(event);
    }
}

} // namespace

void install()
{
    static const bool installed = [] {
        earlier = QAccessible::installUpdateHandler(correct);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tallyro::ui::ItemViewRowEvents
