#include "ui/foundation/ShownFolderRow.h"

#include <QAccessible>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>

#include <utility>

namespace tallyro::ui {

ShownFolderRow::ShownFolderRow(QListView &list, QFileSystemModel &folders)
    : QObject(&list), m_list(list), m_folders(folders)
{
    m_placing.setSingleShot(true);
    m_placing.setInterval(0);
    connect(&m_placing, &QTimer::timeout, this, &ShownFolderRow::place, Qt::QueuedConnection);
    // The model tells of the new folder before the list shows it: the list shows the one left.
    // A folder read before has its rows; one read now has them once it is loaded, and rows
    // that come before are the first batches, not yet in the list's order.
    connect(&folders, &QFileSystemModel::rootPathChanged, this, [this](const QString &shown) {
        m_left = m_list.rootIndex();
        m_reading = m_folders.rowCount(m_folders.index(shown)) == 0;
        forgetRowsTold();
        placeSoon();
    });
    connect(&folders, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        if (QDir::cleanPath(loaded) != m_folders.rootPath())
            return;
        m_reading = false;
        placeSoon();
    });
    // Rows read later are sorted in, maybe above the first row the keyboard was put on.
    connect(&folders, &QFileSystemModel::layoutChanged, this, &ShownFolderRow::placeSoon);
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

void ShownFolderRow::forgetRowsTold()
{
    if (!QAccessible::isActive())
        return;
    // Qt 6.4's interface of a view keeps the rows it told of by their places, and no view tells
    // it of another folder shown: the detailed view would name the rows of the folder left.
    for (QAbstractItemView *view : m_list.window()->findChildren<QAbstractItemView *>()) {
        if (view->model() != &m_folders)
            continue;
        QAccessibleTableModelChangeEvent forget(view,
                                                QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&forget);
    }
}

void ShownFolderRow::placeSoon()
{
    // The model sorts the rows it has just read by a call queued when a timer of no delay goes
    // off, started before this one: this call is queued after it, and the first row is the
    // first by the list's order then.
    m_placing.start();
}

void ShownFolderRow::place()
{
    if (m_reading)
        return;
    const QPersistentModelIndex left = std::exchange(m_left, {});
    const QModelIndex folder = m_list.rootIndex();
    QItemSelectionModel &selection = *m_list.selectionModel();
    const QModelIndex current = selection.currentIndex();
    // A row the person chose is selected; one put here stays while it is still the one meant.
    const bool chosen = current.isValid() && current.parent() == folder
                        && selection.isSelected(current);
    const bool stillMeant =
        current.isValid() && current == m_placed && (!m_placedFirst || current.row() == 0);
    if (chosen || stillMeant)
        return;
    const int column = m_list.modelColumn();
    const bool cameUp = left.isValid() && left.parent() == folder;
    const QModelIndex row =
        cameUp ? left.sibling(left.row(), column) : m_folders.index(0, column, folder);
    if (!row.isValid())
        return;
    m_placed = row;
    m_placedFirst = !cameUp;
    selection.setCurrentIndex(row, QItemSelectionModel::NoUpdate);
}

} // namespace tallyro::ui
