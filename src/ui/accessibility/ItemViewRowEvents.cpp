#include "ui/accessibility/ItemViewRowEvents.h"

#include <QAccessible>
#include <QListView>

#include <optional>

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

// Whether `event`, of an item view, tells of the row the keyboard is on or of one selected.
bool tellsOfRow(const QAccessibleEvent &event)
{
    switch (event.type()) {
    case QAccessible::Focus:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
        return event.child() >= 0;
    default:
        return false;
    }
}

// The row of `list` at `place` among the rows it shows: how the list counts its items.
std::optional<int> rowAt(const QListView &list, int place)
{
    const int rows = list.model()->rowCount(list.rootIndex());
    for (int row = 0; row < rows; ++row) {
        if (list.isRowHidden(row))
            continue;
        if (place-- == 0)
            return row;
    }
    return std::nullopt;
}

// Which of the accessible children of `list` is the cell of its item at `place`, if any.
std::optional<int> cellAt(QListView &list, int place)
{
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(&list);
    const std::optional<int> row = list.model() ? rowAt(list, place) : std::nullopt;
    if (!view || !view->tableInterface() || !row)
        return std::nullopt;
    QAccessibleInterface *cell = view->tableInterface()->cellAt(*row, list.modelColumn());
    if (!cell)
        return std::nullopt;
    return view->indexOfChild(cell);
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
    auto *list = qobject_cast<QListView *>(view);
    if (!list) {
        sendOn(event);
        return;
    }
    if (const std::optional<int> cell = cellAt(*list, event->child())) {
        QAccessibleEvent ofCell(list, event->type());
        ofCell.setChild(*cell);
        sendOn(&ofCell);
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
