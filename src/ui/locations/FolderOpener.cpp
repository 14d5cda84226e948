/*
 * Checks on a worker thread that a path is a real directory and not a symbolic link, then hands
 * its file URL to the opener.
 */
#include "ui/locations/FolderOpener.h"

#include <QCoroFuture>
#include <QDesktopServices>
#include <QFileInfo>
#include <QtConcurrent>

namespace tallyro::ui {

QCoro::Task<bool> openFolder(QString path, UrlOpener opener)
{
    QFuture<bool> test = QtConcurrent::run([path] {
        const QFileInfo info(path);
        return info.isDir() && !info.isSymLink();
    });
    const bool isFolder = co_await test;
    if (!isFolder)
        co_return false;
    // The opener's own answer is not used; true means only that the URL was handed on.
    opener(QUrl::fromLocalFile(path));
    co_return true;
}

UrlOpener desktopOpener()
{
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

} // namespace tallyro::ui
