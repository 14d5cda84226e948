/*
 * Builds the explorer's context menus: each starts with its own action and a separator, then a
 * file-manager item chosen by FileManagerChoice. A folder menu adds that item at once from the
 * folder's path. A file menu adds it at once when no facts are needed, otherwise only after
 * PathFacts has probed the path on a worker thread, appending to a menu that may already be on
 * screen. Each menu deletes itself on close, taking its watcher with it.
 */
#include "ui/activity/RowMenus.h"

#include "history/NameBytes.h"
#include "ui/activity/ChangeDiskPath.h"
#include "ui/activity/FileManagerAction.h"
#include "ui/activity/FileManagerOpener.h"
#include "ui/activity/FileRowContent.h"

#include <QFutureWatcher>
#include <QMenu>

namespace tallyro::ui {

namespace {

void addChoice(QMenu &menu, const FileManagerChoice &choice, FileManagerOpener &opener)
{
    // A choice that is not offered adds nothing, not even its note.
    if (!choice.isOffered())
        return;
    QAction *item = menu.addAction(choice.title);
    item->setEnabled(choice.enabled);
    // A disabled item still shows its title but is not wired; the choice is copied into the lambda
    // while the opener is held by reference, so the opener must outlive the menu.
    if (choice.enabled)
        QObject::connect(item, &QAction::triggered, &menu,
                         [choice, &opener] { perform(choice, opener); });
    // The note follows as a greyed-out line of its own.
    if (!choice.note.isEmpty())
        menu.addAction(choice.note)->setEnabled(false);
}

QMenu *menuWithFirstItem(const QString &title, std::function<void()> action, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(menu->addAction(title), &QAction::triggered, menu, std::move(action));
    menu->addSeparator();
    return menu;
}

} // namespace

QMenu *RowMenus::folderMenu(const history::HistorySnapshot &history,
                            const history::FolderRef &folder, std::function<void()> onShow,
                            FileManagerOpener &opener, QWidget *parent)
{
    QMenu *menu = menuWithFirstItem(tr("Show Changes Inside"), std::move(onShow), parent);
    std::optional<QByteArray> path;
    // Without a known location the path stays empty, and FileManagerChoice decides what the item
    // shows then.
    if (const auto location = history.location(folder.locationID))
        path = history::bytesOfText(location->joinedPath(folder.components));
    addChoice(*menu, FileManagerChoice::forFolder(history.isExample, path), opener);
    return menu;
}

QMenu *RowMenus::fileMenu(const history::HistorySnapshot &history,
                          const history::FileChange &change, std::function<void()> onDetails,
                          FileManagerOpener &opener, QWidget *parent)
{
    QMenu *menu = menuWithFirstItem(tr("Show Details"), std::move(onDetails), parent);
    const bool isRollUp = FileRowContent::isRollUp(change);
    const std::optional<QByteArray> path = changeDiskPath(change, history, isRollUp);
    const bool isExample = history.isExample;
    if (!FileManagerChoice::needsFacts(isExample, path)) {
        addChoice(*menu, FileManagerChoice::forFile(isExample, path, isRollUp, {}), opener);
        return menu;
    }
    // Parented to the menu, so closing the menu deletes the watcher, and the finished connection,
    // with the menu as its context, is dropped with it.
    auto *facts = new QFutureWatcher<PathFacts>(menu);
    QObject::connect(facts, &QFutureWatcher<PathFacts>::finished, menu,
                     [menu, facts, path, isRollUp, &opener] {
                         addChoice(*menu,
                                   FileManagerChoice::forFile(false, path, isRollUp,
                                                              facts->result()),
                                   opener);
                     });
    // The future is set after the connection is made, so a result that is ready at once still
    // reaches the slot.
    facts->setFuture(PathFacts::probeLater(*path));
    return menu;
}

} // namespace tallyro::ui
