#include "ui/foundation/ShownFolderRow.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QTimer>

#include <utility>

namespace tallyro::ui {

ShownFolderRow::ShownFolderRow(QListView &list, QFileSystemModel &folders)
    : QObject(&list), m_list(list), m_folders(folders)
{
    // The model tells of the new folder before the list shows it: the list shows the one left.
    connect(&folders, &QFileSystemModel::rootPathChanged, this, [this] {
        m_left = m_list.rootIndex();
        placeSoon();
    });
    connect(&folders, &QFileSystemModel::directoryLoaded, this, &ShownFolderRow::placeSoon);
    connect(list.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!current.isValid())
                    placeSoon();
            });
}

void ShownFolderRow::attach(QFileDialog &dialog)
{
    auto *list = dialog.findChild<QListView *>(QStringLiteral("listView"));
    auto *folders = list ? qobject_cast<QFileSystemModel *>(list->model()) : nullptr;
    if (folders && list->selectionModel())
        new ShownFolderRow(*list, *folders);
}

void ShownFolderRow::placeSoon()
{
    // The model sorts the rows it has just read at the next turn of the event loop, asked for
    // before this: the first row is the first by the list's order then.
    QTimer::singleShot(0, this, &ShownFolderRow::place);
}

void ShownFolderRow::place()
{
    const QPersistentModelIndex left = std::exchange(m_left, {});
    const QModelIndex folder = m_list.rootIndex();
    QItemSelectionModel &selection = *m_list.selectionModel();
    if (selection.currentIndex().isValid() && selection.currentIndex().parent() == folder)
        return;
    const int column = m_list.modelColumn();
    const QModelIndex row = left.isValid() && left.parent() == folder
                                ? left.sibling(left.row(), column)
                                : m_folders.index(0, column, folder);
    if (row.isValid())
        selection.setCurrentIndex(row, QItemSelectionModel::NoUpdate);
}

} // namespace tallyro::ui
