#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QTimer>

class QFileDialog;
class QFileSystemModel;
class QListView;

namespace tallyro::ui {

// Where the keyboard is in one of Qt's own file dialogs' list of the folder shown: on one of
// its rows whenever it has any. When the dialog shows another folder, the keyboard is on the
// folder it came up from (Backspace), else on the first row once the folder is read (Return on
// a folder, a path typed, a new opening), until the person chooses a row. Nothing is selected
// by it.
//
// Qt's dialog leaves the keyboard on no row when it shows another folder: a screen reader hears
// nothing of the folder shown, and the next key starts from the list's top.
class ShownFolderRow final : public QObject {
public:
    // Keeps the keyboard of `dialog`'s list; a dialog of the desktop's own has no list.
    static void attach(QFileDialog &dialog);

private:
    ShownFolderRow(QListView &list, QFileSystemModel &folders);

    void forgetRowsTold();
    void placeSoon();
    void place();

    // The plain list; the detailed one shares its keyboard and selection.
    QListView &m_list;
    QFileSystemModel &m_folders;
    QTimer m_placing;
    // The folder the list showed before the one it shows now, until the keyboard is placed.
    QPersistentModelIndex m_left;
    // Whether the folder shown is being read for the first time.
    bool m_reading = false;
    // The row the keyboard was put on, and whether as the first: rows read since may be
    // sorted above it, and then the keyboard goes to the first.
    QPersistentModelIndex m_placed;
    bool m_placedFirst = false;
};

} // namespace tallyro::ui
