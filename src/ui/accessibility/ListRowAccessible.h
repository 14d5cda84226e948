#pragma once

#include <QAccessibleInterface>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>

namespace tallyro::ui {

// How assistive technology sees one row of a list: an item named by the row's text, at the
// row's place in the list, the list's one column. It follows its row while rows come and go
// above it, and is no longer valid once the row is gone.
class ListRowAccessible final : public QAccessibleInterface,
                                public QAccessibleTableCellInterface,
                                public QAccessibleActionInterface
{
public:
    ListRowAccessible(QListView &list, const QModelIndex &row);

    // The list that shows the row.
    QListView *list() const;
    // The row's item of the model the list shows, or an invalid index once the list shows it
    // no more (the row is gone, or the list shows another folder).
    QModelIndex index() const;

    bool isValid() const override;
    QObject *object() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface *table() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QPointer<QListView> m_list;
    QPersistentModelIndex m_row;
};

} // namespace tallyro::ui
