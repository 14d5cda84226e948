// How a list is told to assistive technology: the rows of what it shows, each at its place,
// as a table of those rows and one column.
#include "HeardEvents.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QListView>
#include <QStandardItemModel>

namespace tallyro::ui {
namespace {

// A file system as Qt's file dialog models it: one root row of four columns, and under it
// the folders the list may show, each row with its name, size, kind and date.
class Folders : public testing::Test
{
protected:
    // Adds a child row under the root "/" that holds `rows` four-column rows, named from
    // `rowName`, and returns its index so the list can show it. For example, ("Music", 3, "Folder
    // %1") gives Folder 0, Folder 1 and Folder 2.
    QModelIndex folder(const QString &name, int rows, const QString &rowName)
    {
        auto *made = new QStandardItem(name);
        for (int row = 0; row < rows; ++row)
            made->appendRow(rowOf(rowName.arg(row)));
        root->appendRow(made);
        return made->index();
    }

    // Each row is name, size, kind and date. Column 2 holds "Folder", which the column test reads.
    static QList<QStandardItem *> rowOf(const QString &name)
    {
        return {new QStandardItem(name), new QStandardItem(QStringLiteral("4 KiB")),
                new QStandardItem(QStringLiteral("Folder")),
                new QStandardItem(QStringLiteral("17/12/2026"))};
    }

    // Queried on each call rather than kept, so every check sees the view's interface as it is
    // now.
    QAccessibleInterface *told() { return QAccessible::queryAccessibleInterface(&list); }

    QString nameOf(int child) { return told()->child(child)->text(QAccessible::Name); }

    QStandardItemModel model;
    // Runs after `model` is built, because `model` is declared first. It makes the single
    // top-level row and hangs folders under that row's name cell.
    QStandardItem *root = [this] {
        const QList<QStandardItem *> cells = rowOf(QStringLiteral("/"));
        model.appendRow(cells);
        return cells.first();
    }();
    // Declared after the model, so the view is destroyed before the model it shows.
    QListView list;
};

class FolderOfRows : public Folders, public testing::WithParamInterface<int>
{
};

TEST_P(FolderOfRows, EachRowIsAChildAtItsPlace)
{
    const int rows = GetParam();
    list.setModel(&model);
    list.setRootIndex(folder(QStringLiteral("Music"), rows, QStringLiteral("Folder %1")));

    QAccessibleInterface *view = told();
    ASSERT_NE(view->tableInterface(), nullptr);
    EXPECT_EQ(view->role(), QAccessible::List);
    EXPECT_EQ(view->childCount(), rows);
    EXPECT_EQ(view->tableInterface()->rowCount(), rows);
    EXPECT_EQ(view->tableInterface()->columnCount(), 1);
    // Reads the first, middle and last rows. With 0 rows all three are out of range and skipped;
    // with 10 they are 0, 5 and 9; with 20,010 they are 0, 10,005 and 20,009.
    for (const int row : {0, rows / 2, rows - 1}) {
        if (row < 0 || row >= rows)
            continue;
        QAccessibleInterface *item = view->child(row);
        ASSERT_NE(item, nullptr) << row;
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("Folder %1").arg(row));
        EXPECT_EQ(item->parent(), view);
        EXPECT_EQ(view->indexOfChild(item), row);
        ASSERT_NE(item->tableCellInterface(), nullptr);
        EXPECT_EQ(item->tableCellInterface()->rowIndex(), row);
        EXPECT_EQ(item->tableCellInterface()->columnIndex(), 0);
        EXPECT_EQ(view->tableInterface()->cellAt(row, 0), item);
        // The model has four columns, but the list tells only one.
        EXPECT_EQ(view->tableInterface()->cellAt(row, 1), nullptr);
    }
    // One past the last row has no child; with 0 rows this is child 0.
    EXPECT_EQ(view->child(rows), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ListViewAccessibleTest, FolderOfRows, testing::Values(0, 10, 20'010));

using ListViewAccessibleTest = Folders;

TEST_F(ListViewAccessibleTest, ARowStaysWithItsRowWhileRowsComeAndGoAboveIt)
{
    list.setModel(&model);
    const QModelIndex music = folder(QStringLiteral("Music"), 10, QStringLiteral("Folder %1"));
    list.setRootIndex(music);
    // The row's interface and its id are taken before any rows change, so the test can follow that
    // same object afterwards.
    QAccessibleInterface *fifth = told()->child(5);
    const QAccessible::Id fifthId = QAccessible::uniqueId(fifth);

    // As the view tells its interface of its model's changes while a screen reader listens.
    model.itemFromIndex(music)->insertRow(0, rowOf(QStringLiteral("New Folder")));
    // The event is built after the model has changed and covers rows 0 to 0. tell() applies it to
    // the view's interface before any handler sees it.
    QAccessibleTableModelChangeEvent inserted(&list,
                                              QAccessibleTableModelChangeEvent::RowsInserted);
    inserted.setFirstRow(0);
    inserted.setLastRow(0);
    HeardEvents::tell(inserted);

    // After one row is inserted above it, the interface named Folder 5 moves from place 5 to place
    // 6, and place 5 now shows Folder 4.
    EXPECT_EQ(told()->indexOfChild(fifth), 6);
    EXPECT_EQ(fifth->text(QAccessible::Name), QStringLiteral("Folder 5"));
    EXPECT_EQ(told()->child(6), fifth);
    EXPECT_EQ(nameOf(0), QStringLiteral("New Folder"));
    EXPECT_EQ(nameOf(5), QStringLiteral("Folder 4"));

    // Place 6 is Folder 5, so its interface goes; the folder returns from 11 rows to 10, and place
    // 6 now shows Folder 6.
    model.itemFromIndex(music)->removeRow(6);
    QAccessibleTableModelChangeEvent removed(&list, QAccessibleTableModelChangeEvent::RowsRemoved);
    removed.setFirstRow(6);
    removed.setLastRow(6);
    HeardEvents::tell(removed);

    // The removed row's interface may be gone from Qt's registry or still registered but invalid,
    // so both outcomes pass.
    QAccessibleInterface *gone = QAccessible::accessibleInterface(fifthId);
    EXPECT_TRUE(!gone || !gone->isValid());
    EXPECT_EQ(told()->childCount(), 10);
    EXPECT_EQ(nameOf(6), QStringLiteral("Folder 6"));
}

TEST_F(ListViewAccessibleTest, AnotherFolderShownIsToldWithNoRowOfTheOneLeft)
{
    list.setModel(&model);
    list.setRootIndex(folder(QStringLiteral("Music"), 10, QStringLiteral("Folder %1")));
    QAccessibleInterface *left = told()->child(2);
    const QModelIndex photos = folder(QStringLiteral("Photos"), 3, QStringLiteral("Photo %1"));

    // Only the root changes here, and no model-change event is told; the interface for Music's row
    // 2 must still be invalid and absent from the new rows.
    list.setRootIndex(photos);
    list.setCurrentIndex(model.index(1, 0, photos));

    EXPECT_EQ(told()->childCount(), 3);
    EXPECT_EQ(nameOf(2), QStringLiteral("Photo 2"));
    EXPECT_NE(told()->child(2), left);
    EXPECT_FALSE(left->isValid());
    EXPECT_EQ(told()->indexOfChild(left), -1);
    // Row 1 of Photos was made current, so the view's focus child is that row.
    QAccessibleInterface *current = told()->focusChild();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(QAccessible::Name), QStringLiteral("Photo 1"));
    EXPECT_EQ(told()->indexOfChild(current), 1);
}

TEST_F(ListViewAccessibleTest, AListOfAnotherColumnTellsThatColumn)
{
    list.setModel(&model);
    list.setRootIndex(folder(QStringLiteral("Music"), 2, QStringLiteral("Folder %1")));
    // Column 2 is the kind column, so each row is named "Folder".
    list.setModelColumn(2);

    EXPECT_EQ(told()->childCount(), 2);
    EXPECT_EQ(nameOf(1), QStringLiteral("Folder"));
    EXPECT_EQ(told()->indexOfChild(told()->child(1)), 1);
}

TEST(ListViewAccessiblePickerTest, APickersListBelongsToThePicker)
{
    QComboBox picker;
    picker.addItems({QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")});

    // The combo box's popup list is told as a child of the combo box itself.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(picker.view());
    ASSERT_NE(list->parent(), nullptr);
    EXPECT_EQ(list->parent()->object(), &picker);
    EXPECT_EQ(list->childCount(), 3);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("Week"));
}

} // namespace
} // namespace tallyro::ui
