/*
 * Shows a path in the desktop file manager by calling the freedesktop FileManager1 D-Bus service
 * without blocking. If the session bus is not connected or the call returns an error, it falls
 * back to the injected URL opener. The fallback first confirms on a worker thread that the path is
 * a folder. Failures go to the injected alert callback. shared() wires these to QDesktopServices
 * and to a warning box over the active window.
 */
#include "ui/activity/DesktopFileManager.h"

#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/foundation/PlainTextAlert.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QStringList>
#include <QtConcurrent>

#include <sys/stat.h>

namespace tallyro::ui {

namespace {

QByteArray enclosingFolder(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // "/a/b" gives "/a". Both "/a" (slash at 0) and a path with no slash (-1) give "/".
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

bool isFolder(const QByteArray &path)
{
    struct stat status {};
    // stat follows symbolic links. A failed stat, such as for a missing path, counts as not a
    // folder.
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

DesktopFileManager::DesktopFileManager(UrlOpener opener, FailureAlert alert)
    : m_opener(std::move(opener)), m_alert(std::move(alert))
{
}

void DesktopFileManager::reveal(const QByteArray &path)
{
    // ShowItems selects the item inside its folder, so the fallback opens the enclosing folder.
    // openFolder falls back to the path itself.
    callFileManager(u"ShowItems"_qs, path, enclosingFolder(path));
}

void DesktopFileManager::openFolder(const QByteArray &path)
{
    callFileManager(u"ShowFolders"_qs, path, path);
}

QUrl DesktopFileManager::fileUrl(const QByteArray &path)
{
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
}

QString DesktopFileManager::failureMessage(const QByteArray &folder)
{
    return tr("Tallyro couldn't open \u201C%1\u201D: no file manager or default folder "
              "handler answered.")
        .arg(isolatedPath(oneLineName(history::FileName::fromBytes(folder))));
}

QMessageBox *DesktopFileManager::showFailure(QWidget *parent, const QString &message)
{
    auto *alert = new QMessageBox(QMessageBox::Warning, tr("Couldn't Show the Folder"), message,
                                  QMessageBox::Ok, parent);
    showAsPlainText(*alert);
    // The box deletes itself when closed, and open() does not block, so the returned pointer is
    // only valid until then.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->open();
    return alert;
}

void DesktopFileManager::callFileManager(const QString &method, const QByteArray &path,
                                         const QByteArray &fallbackFolder)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus there is no service to ask, so the default handler is used directly.
    if (!bus.isConnected()) {
        openThroughDefaultHandler(fallbackFolder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        u"org.freedesktop.FileManager1"_qs, u"/org/freedesktop/FileManager1"_qs,
        u"org.freedesktop.FileManager1"_qs, method);
    // The method takes a list of URIs and a startup id; the id is left empty.
    call << QStringList{QString::fromLatin1(fileUrl(path).toEncoded())} << QString();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // The watcher is the connection's context, so the lambda cannot run after the watcher has been
    // deleted.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [this, watcher, fallbackFolder] {
                         if (watcher->isError())
                             openThroughDefaultHandler(fallbackFolder);
                         watcher->deleteLater();
                     });
}

void DesktopFileManager::openThroughDefaultHandler(const QByteArray &folder)
{
    // The test may block on a hung mount, so it runs on a worker thread; only a folder is
    // handed on, since the default handler would launch a file.
    auto *watcher = new QFutureWatcher<bool>;
    QObject::connect(watcher, &QFutureWatcher<bool>::finished, watcher,
                     [this, watcher, folder] {
                         // Fails when the path is not a folder or the opener reports false; either
                         // case raises the alert.
                         if (!watcher->result() || !m_opener(fileUrl(folder)))
                             m_alert(failureMessage(folder));
                         watcher->deleteLater();
                     });
    watcher->setFuture(QtConcurrent::run(isFolder, folder));
}

DesktopFileManager &DesktopFileManager::shared()
{
    // A function-local static: created on first use and shared by every caller.
    static DesktopFileManager instance(
        [](const QUrl &url) { return QDesktopServices::openUrl(url); },
        [](const QString &message) { showFailure(QApplication::activeWindow(), message); });
    return instance;
}

} // namespace tallyro::ui
