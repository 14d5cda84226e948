/*
 * Presents a QListView as a one-column table whose children are ListRowAccessible objects. Each is
 * made only when first asked for and is registered with Qt's accessibility registry. m_rows maps
 * each model item to its registered id, so repeated questions get the same interface. rowOf checks
 * an entry before using it, keep re-files an interface or deletes it, and modelChange re-files all
 * of them after rows come, go or move. Selection questions and changes go through the list's
 * selection model, limited to items under the list's root in its shown column.
 */
#include "ui/accessibility/ListViewAccessible.h"

#include "ui/accessibility/ListRowAccessible.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QListView>

#include <algorithm>

namespace tallyro::ui {

ListViewAccessible::ListViewAccessible(QListView *list)
    : QAccessibleWidget(list, QAccessible::List)
{
}

ListViewAccessible::~ListViewAccessible()
{
    // Each row interface this list made is deleted with it, through its registered id.
    for (const QAccessible::Id id : std::as_const(m_rows))
        QAccessible::deleteAccessibleInterface(id);
}

QListView *ListViewAccessible::list() const
{
    return static_cast<QListView *>(widget());
}

QModelIndex ListViewAccessible::itemAt(int row) const
{
    // Row numbers are checked against the model's count under the list's root, so a number past
    // the end, or a list with no model, gives an invalid index without asking the model for one.
    if (!list()->model() || row < 0 || row >= rowCount())
        return {};
    return list()->model()->index(row, list()->modelColumn(), list()->rootIndex());
}

QAccessibleInterface *ListViewAccessible::rowOf(const QModelIndex &item) const
{
    if (const auto known = m_rows.constFind(item); known != m_rows.cend()) {
        const QAccessible::Id id = known.value();
        auto *told = static_cast<ListRowAccessible *>(QAccessible::accessibleInterface(id));
        // A kept id is used only where its interface still exists and still reports this very
        // item.
        if (told && told->index() == item)
            return told;
        // Its row moved or went while no change was told.
        m_rows.erase(known);
        // The stale interface may still show a row, now under another item; keep files it there or
        // deletes it.
        keep(id, m_rows);
    }
    auto *row = new ListRowAccessible(*list(), item);
    // A new row interface is registered so that it can be found again by its id on the next
    // question about the same item.
    m_rows.insert(item, QAccessible::registerAccessibleInterface(row));
    return row;
}

void ListViewAccessible::keep(QAccessible::Id id, QHash<QModelIndex, QAccessible::Id> &rows)
{
    auto *told = static_cast<ListRowAccessible *>(QAccessible::accessibleInterface(id));
    if (!told)
        return;
    const QModelIndex item = told->index();
    // An interface whose row is gone, or whose item already has one in `rows`, is deleted, so each
    // item keeps at most one. Example: after row 5 is removed, the interface for old row 6 reports
    // the item now at row 5 and is filed there, while the one for row 5 reports invalid and is
    // deleted.
    if (item.isValid() && !rows.contains(item))
        rows.insert(item, id);
    else
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *ListViewAccessible::parent() const
{
    // A picker's pop-up list belongs to the picker, not to the pop-up window that holds it.
    QObject *holder = list()->parent();
    // A combo box's view sits in a pop-up container whose parent is the combo box; the view()
    // check keeps any other list in such a container from being taken for the picker's.
    auto *picker = holder ? qobject_cast<QComboBox *>(holder->parent()) : nullptr;
    if (picker && picker->view() == list())
        return QAccessible::queryAccessibleInterface(picker);
    return QAccessibleWidget::parent();
}

int ListViewAccessible::childCount() const
{
    return rowCount();
}

QAccessibleInterface *ListViewAccessible::child(int index) const
{
    const QModelIndex item = itemAt(index);
    return item.isValid() ? rowOf(item) : nullptr;
}

int ListViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // The child may be any interface; only a row of this very list gives its number.
    const auto *row = dynamic_cast<const ListRowAccessible *>(child);
    return row && row->list() == list() ? row->rowIndex() : -1;
}

QAccessibleInterface *ListViewAccessible::childAt(int x, int y) const
{
    // Points come in screen coordinates, while indexAt wants the viewport's.
    const QPoint point = list()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex item = list()->indexAt(point);
    return item.isValid() ? rowOf(item) : nullptr;
}

QAccessibleInterface *ListViewAccessible::focusChild() const
{
    const QModelIndex current = list()->currentIndex();
    // A current item under another root means that no row of this list has the keyboard.
    if (!current.isValid() || current.parent() != list()->rootIndex())
        return nullptr;
    return child(current.row());
}

void *ListViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *ListViewAccessible::cellAt(int row, int column) const
{
    return column == 0 ? child(row) : nullptr;
}

QAccessibleInterface *ListViewAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface *ListViewAccessible::summary() const
{
    return nullptr;
}

// A list shows no headers.
QString ListViewAccessible::columnDescription(int) const
{
    return {};
}

QString ListViewAccessible::rowDescription(int) const
{
    return {};
}

int ListViewAccessible::columnCount() const
{
    // The list has its one column exactly when it has a model.
    return list()->model() ? 1 : 0;
}

int ListViewAccessible::rowCount() const
{
    return list()->model() ? list()->model()->rowCount(list()->rootIndex()) : 0;
}

QModelIndexList ListViewAccessible::selectedItems() const
{
    if (!list()->selectionModel())
        return {};
    QModelIndexList items = list()->selectionModel()->selectedIndexes();
    // The selection model may hold items of other parents or columns; only the shown column under
    // the root counts as a row.
    items.removeIf([this](const QModelIndex &item) {
        return item.parent() != list()->rootIndex() || item.column() != list()->modelColumn();
    });
    return items;
}

int ListViewAccessible::selectedCellCount() const
{
    return static_cast<int>(selectedItems().size());
}

int ListViewAccessible::selectedColumnCount() const
{
    return 0;
}

int ListViewAccessible::selectedRowCount() const
{
    return selectedCellCount();
}

QList<QAccessibleInterface *> ListViewAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    for (const int row : selectedRows())
        cells << child(row);
    return cells;
}

QList<int> ListViewAccessible::selectedColumns() const
{
    return {};
}

QList<int> ListViewAccessible::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &item : selectedItems())
        rows << item.row();
    // Selected indexes come in no set order; sorting gives selectedCells its cells in list order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The one column is chosen along with the rows, never on its own.
bool ListViewAccessible::isColumnSelected(int) const
{
    return false;
}

bool ListViewAccessible::isRowSelected(int row) const
{
    const QModelIndex item = itemAt(row);
    return item.isValid() && list()->selectionModel()
           && list()->selectionModel()->isSelected(item);
}

bool ListViewAccessible::selectRow(int row)
{
    const QModelIndex item = itemAt(row);
    const QAbstractItemView::SelectionMode mode = list()->selectionMode();
    if (!item.isValid() || !list()->selectionModel() || mode == QAbstractItemView::NoSelection)
        return false;
    // In single selection, choosing a row drops the one chosen before; in the other modes the row
    // is added.
    const QItemSelectionModel::SelectionFlags how =
        mode == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                   : QItemSelectionModel::Select;
    // The Rows flag selects every column of the row, not just the shown one.
    list()->selectionModel()->select(item, how | QItemSelectionModel::Rows);
    return true;
}

bool ListViewAccessible::selectColumn(int)
{
    return false;
}

bool ListViewAccessible::unselectRow(int row)
{
    const QModelIndex item = itemAt(row);
    if (!item.isValid() || !list()->selectionModel()
        || list()->selectionMode() == QAbstractItemView::NoSelection)
        return false;
    list()->selectionModel()->select(item,
                                     QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

bool ListViewAccessible::unselectColumn(int)
{
    return false;
}

void ListViewAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // Changed data leaves every item at its place, so the map stays as it is.
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged)
        return;
    // Rows came, went or moved: each item told of goes with its row to the row's new place.
    QHash<QModelIndex, QAccessible::Id> rows;
    // Each entry is filed again under the item its interface now reports, into a fresh map that
    // then replaces the old one.
    for (const QAccessible::Id id : std::as_const(m_rows))
        keep(id, rows);
    m_rows = rows;
}

} // namespace tallyro::ui
