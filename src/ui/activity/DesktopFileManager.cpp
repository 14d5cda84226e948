#include "ui/activity/DesktopFileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QUrl>
#include <QtConcurrent>

namespace tallyro::ui {

namespace {

// Opens the folder only once it is known to be one, so a file is never launched.
void openThroughURLHandler(const QString &folder)
{
    auto *watcher = new QFutureWatcher<bool>;
    QObject::connect(watcher, &QFutureWatcher<bool>::finished, watcher, [watcher, folder] {
        if (watcher->result())
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([folder] { return QFileInfo(folder).isDir(); }));
}

// Asks the file-manager service; `fallback` runs when no service answers.
void callFileManager(const QString &method, const QString &path, const QString &fallback)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        u"org.freedesktop.FileManager1"_qs, u"/org/freedesktop/FileManager1"_qs,
        u"org.freedesktop.FileManager1"_qs, method);
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openThroughURLHandler(fallback);
        return;
    }
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, fallback] {
                         if (watcher->isError())
                             openThroughURLHandler(fallback);
                         watcher->deleteLater();
                     });
}

} // namespace

void DesktopFileManager::reveal(const QString &path)
{
    callFileManager(u"ShowItems"_qs, path, QFileInfo(path).path());
}

void DesktopFileManager::openFolder(const QString &path)
{
    callFileManager(u"ShowFolders"_qs, path, path);
}

DesktopFileManager &DesktopFileManager::shared()
{
    static DesktopFileManager instance;
    return instance;
}

} // namespace tallyro::ui
