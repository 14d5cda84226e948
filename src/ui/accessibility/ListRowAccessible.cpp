/*
 * Gives one list row an accessible interface with no QObject behind it. Every answer first goes
 * through index(), which checks that the persistent index still belongs to what the list shows. An
 * invalid index makes text and rect empty and marks the state invalid. The row also poses as a
 * table cell in the list's one column. Its one toggle action selects or unselects the row through
 * the list's own table interface.
 */
#include "ui/accessibility/ListRowAccessible.h"

#include <QItemSelectionModel>

namespace tallyro::ui {

ListRowAccessible::ListRowAccessible(QListView &list, const QModelIndex &row)
    : m_list(&list), m_row(row)
{
}

QListView *ListRowAccessible::list() const
{
    return m_list;
}

QModelIndex ListRowAccessible::index() const
{
    // The persistent index follows moves in the model, but the list may have switched model, root
    // or shown column since; then the row counts as gone rather than answering for an item the
    // list no longer shows.
    if (!m_list || !m_row.isValid() || m_row.model() != m_list->model()
        || m_row.parent() != m_list->rootIndex() || m_row.column() != m_list->modelColumn())
        return {};
    return m_row;
}

bool ListRowAccessible::isValid() const
{
    return index().isValid();
}

QObject *ListRowAccessible::object() const
{
    return nullptr;
}

QAccessibleInterface *ListRowAccessible::parent() const
{
    // The list is held by a QPointer, so once the list is destroyed the parent is asked for null.
    return QAccessible::queryAccessibleInterface(m_list);
}

QAccessibleInterface *ListRowAccessible::child(int) const
{
    return nullptr;
}

int ListRowAccessible::childCount() const
{
    return 0;
}

int ListRowAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *ListRowAccessible::childAt(int, int) const
{
    return nullptr;
}

QString ListRowAccessible::text(QAccessible::Text kind) const
{
    const QModelIndex row = index();
    if (!row.isValid())
        return {};
    switch (kind) {
    case QAccessible::Name: {
        const QString told = row.data(Qt::AccessibleTextRole).toString();
        // The model's accessible text wins; where it gives none, the shown text names the row.
        return told.isEmpty() ? row.data(Qt::DisplayRole).toString() : told;
    }
    case QAccessible::Description:
        return row.data(Qt::AccessibleDescriptionRole).toString();
    default:
        return {};
    }
}

void ListRowAccessible::setText(QAccessible::Text kind, const QString &text)
{
    const QModelIndex row = index();
    // Renaming writes through setData's default role, and only for an editable item; any other
    // kind of text is ignored.
    if (kind == QAccessible::Name && row.isValid() && (row.flags() & Qt::ItemIsEditable))
        m_list->model()->setData(row, text);
}

QRect ListRowAccessible::rect() const
{
    const QModelIndex row = index();
    if (!row.isValid())
        return {};
    const QRect shown = m_list->visualRect(row);
    // A null rectangle means the list gives the row no place; otherwise it is moved from viewport
    // coordinates to screen coordinates.
    if (shown.isNull())
        return {};
    return shown.translated(m_list->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role ListRowAccessible::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State ListRowAccessible::state() const
{
    QAccessible::State state;
    const QModelIndex row = index();
    if (!row.isValid()) {
        state.invalid = true;
        return state;
    }
    // A row scrolled out of the viewport stays valid but is marked invisible.
    if (!m_list->viewport()->rect().intersects(m_list->visualRect(row)))
        state.invisible = true;
    const QItemSelectionModel *selection = m_list->selectionModel();
    state.selected = selection && selection->isSelected(row);
    // Focus follows the selection model's current index, whether or not the list itself has the
    // keyboard.
    state.focused = selection && selection->currentIndex() == row;
    const QVariant checked = row.data(Qt::CheckStateRole);
    state.checked = checked.toInt() == Qt::Checked;
    state.checkable = checked.isValid() && (row.flags() & Qt::ItemIsUserCheckable);
    // Only a selectable item is focusable, and the list's selection mode tells whether several
    // rows may be chosen together.
    if (row.flags() & Qt::ItemIsSelectable) {
        state.selectable = true;
        state.focusable = true;
        state.multiSelectable = m_list->selectionMode() == QAbstractItemView::MultiSelection;
        state.extSelectable = m_list->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    return state;
}

void *ListRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TableCellInterface:
        return static_cast<QAccessibleTableCellInterface *>(this);
    case QAccessible::ActionInterface:
        return static_cast<QAccessibleActionInterface *>(this);
    default:
        return nullptr;
    }
}

bool ListRowAccessible::isSelected() const
{
    return state().selected;
}

QList<QAccessibleInterface *> ListRowAccessible::columnHeaderCells() const
{
    return {};
}

QList<QAccessibleInterface *> ListRowAccessible::rowHeaderCells() const
{
    return {};
}

int ListRowAccessible::columnIndex() const
{
    // The one column is 0; -1 marks a row the list no longer shows.
    return isValid() ? 0 : -1;
}

int ListRowAccessible::rowIndex() const
{
    // An invalid index gives -1 here as well.
    return index().row();
}

int ListRowAccessible::columnExtent() const
{
    return 1;
}

int ListRowAccessible::rowExtent() const
{
    return 1;
}

QAccessibleInterface *ListRowAccessible::table() const
{
    return parent();
}

QStringList ListRowAccessible::actionNames() const
{
    return {toggleAction()};
}

void ListRowAccessible::doAction(const QString &actionName)
{
    QAccessibleInterface *list = parent();
    // The toggle goes through the list's table interface, so it obeys the list's selection mode.
    // The state is read afresh each time, so two calls in a row select and then unselect.
    if (actionName != toggleAction() || !isValid() || !list || !list->tableInterface())
        return;
    if (isSelected())
        list->tableInterface()->unselectRow(rowIndex());
    else
        list->tableInterface()->selectRow(rowIndex());
}

QStringList ListRowAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}

} // namespace tallyro::ui
