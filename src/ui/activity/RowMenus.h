#pragma once

#include "history/FileChange.h"
#include "history/FolderRef.h"
#include "history/HistorySnapshot.h"

#include <QCoreApplication>

#include <functional>

class QMenu;
class QWidget;

namespace tallyro::ui {

class FileManagerOpener;

// The context menus of the explorer's rows. A file menu's file-manager item follows once the
// file system has answered on a worker thread; the menu shows its first item at once.
struct RowMenus {
    Q_DECLARE_TR_FUNCTIONS(RowMenus)

public:
    static QMenu *folderMenu(const history::HistorySnapshot &history,
                             const history::FolderRef &folder, std::function<void()> onShow,
                             FileManagerOpener &opener, QWidget *parent);
    static QMenu *fileMenu(const history::HistorySnapshot &history,
                           const history::FileChange &change, std::function<void()> onDetails,
                           FileManagerOpener &opener, QWidget *parent);
};

} // namespace tallyro::ui
