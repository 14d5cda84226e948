// Where a screen reader hears the keyboard go in an item view: the row it is on, in the view
// that has it, named straight from the view's current row.
#include "HeardEvents.h"

#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

namespace tallyro::ui {
namespace {

using HeardEvents::Heard;

// A folder's rows that count how often they are read.
class CountedRows final : public QAbstractListModel
{
public:
    explicit CountedRows(int rows) : m_rows(rows) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        ++reads;
        return QAbstractListModel::index(row, column, parent);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        ++reads;
        return role == Qt::DisplayRole ? QStringLiteral("Folder %1").arg(index.row()) : QVariant();
    }

    mutable int reads = 0;

private:
    int m_rows;
};

// A dialog's name field and its list of a folder, with the list's detailed view hidden beside
// it, sharing its selection, as a file dialog has them.
class ItemViewRowEventsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(list);
        layout->addWidget(details);
        showFolder(10);
        details->hide();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void showFolder(int rows)
    {
        folder = std::make_unique<CountedRows>(rows);
        list->setModel(folder.get());
        details->setModel(folder.get());
        details->setSelectionModel(list->selectionModel());
    }

    void giveKeyboard(QWidget &to)
    {
        to.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&to] { return to.hasFocus(); }));
        HeardEvents::takeHeard();
    }

    // What is heard when `view` tells Qt's event `type` of its row at `place`, or of itself.
    QList<Heard> heardOf(QAbstractItemView &view, QAccessible::Event type, int place = -1)
    {
        QAccessibleEvent event(&view, type);
        event.setChild(place);
        HeardEvents::tell(event);
        return HeardEvents::takeHeard();
    }

    QAccessible::Id rowOfList(int row)
    {
        return QAccessible::uniqueId(QAccessible::queryAccessibleInterface(list)->child(row));
    }

    QWidget window;
    QLineEdit *field = new QLineEdit;
    QListView *list = new QListView;
    QTreeView *details = new QTreeView;
    std::unique_ptr<CountedRows> folder;
};

// The keyboard heard going to the interface `named`, alone.
QList<Heard> keyboardOn(QAccessible::Id named)
{
    return {Heard{QAccessible::Focus, named}};
}

TEST_F(ItemViewRowEventsTest, TabIntoAListNamesTheRowTheKeyboardIsOn)
{
    list->setCurrentIndex(folder->index(7, 0));
    giveKeyboard(*list);

    EXPECT_EQ(heardOf(*list, QAccessible::Focus), keyboardOn(rowOfList(7)));
}

TEST_F(ItemViewRowEventsTest, AListOnNoRowTakesTheKeyboardItself)
{
    giveKeyboard(*list);
    list->selectionModel()->clearCurrentIndex();

    const QAccessible::Id itself =
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(list));
    EXPECT_EQ(heardOf(*list, QAccessible::Focus), keyboardOn(itself));
}

TEST_F(ItemViewRowEventsTest, TheKeyboardMovingToARowNamesThatRow)
{
    giveKeyboard(*list);
    list->setCurrentIndex(folder->index(3, 0));

    EXPECT_EQ(heardOf(*list, QAccessible::Focus, 3), keyboardOn(rowOfList(3)));
}

TEST_F(ItemViewRowEventsTest, ARowOfAViewWithoutTheKeyboardIsNotHeard)
{
    giveKeyboard(*field);
    list->setCurrentIndex(folder->index(3, 0));

    EXPECT_TRUE(heardOf(*list, QAccessible::Focus, 3).isEmpty());
    EXPECT_TRUE(heardOf(*details, QAccessible::Focus, 3).isEmpty());
    EXPECT_TRUE(heardOf(*details, QAccessible::SelectionAdd, 3).isEmpty());
}

// The row is named from the view's current row, not found by counting the rows before it:
// the same reads of the folder near the end of 20,000 rows as of 10.
TEST_F(ItemViewRowEventsTest, TheRowIsNamedWithoutReadingTheOtherRows)
{
    QList<int> reads;
    for (const int rows : {10, 20'000}) {
        showFolder(rows);
        giveKeyboard(*list);
        list->setCurrentIndex(folder->index(rows - 2, 0));
        HeardEvents::takeHeard();
        folder->reads = 0;

        const QList<Heard> heard = heardOf(*list, QAccessible::Focus, rows - 2);

        ASSERT_EQ(heard, keyboardOn(rowOfList(rows - 2))) << rows;
        reads << folder->reads;
    }
    EXPECT_EQ(reads.first(), reads.last());
    EXPECT_LE(reads.last(), 4);
}

} // namespace
} // namespace tallyro::ui
