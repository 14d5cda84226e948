#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QModelIndex>

class QListView;

namespace tallyro::ui {

// How assistive technology sees a list: its children are the rows under its root (a file
// dialog's folder shown), each at its row's place, and as a table it has those rows and one
// column, the one it shows of its model.
//
// Qt 6.4 counts a list's children as the cells of its model's first level, whatever folder the
// list shows and however many columns its model has: the file dialogs' list of a folder of
// 20,000 folders has the four cells of the file system's root, read as the first row's. Qt
// also keeps its rows' items by their places and tells them again after the list shows another
// folder, as rows that are gone. Here each row's item stays with its row while rows come and go
// around it, and stops being a row of the list once the list no longer shows it.
class ListViewAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ListViewAccessible(QListView *list);
    ~ListViewAccessible() override;

    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface *cellAt(int row, int column) const override;
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    QListView *list() const;
    // The model's item the list shows at `row`, or none past its rows.
    QModelIndex itemAt(int row) const;
    // The interface of the list's row `item`, the one it had before if it had one.
    QAccessibleInterface *rowOf(const QModelIndex &item) const;
    // Keeps the interface `id` in `rows` under the place its row has now, or lets it go.
    static void keep(QAccessible::Id id, QHash<QModelIndex, QAccessible::Id> &rows);
    QModelIndexList selectedItems() const;

    // The interfaces of the rows told of so far, by their rows' items.
    mutable QHash<QModelIndex, QAccessible::Id> m_rows;
};

} // namespace tallyro::ui
