#pragma once

#include "ui/activity/FileManagerOpener.h"

#include <QCoreApplication>
#include <QUrl>

#include <functional>

class QMessageBox;
class QWidget;

namespace tallyro::ui {

// The freedesktop file-manager service over D-Bus (ShowItems, ShowFolders), answered
// asynchronously. Where no file manager answers, the folder (for an item, its enclosing
// folder) goes to the desktop's default handler, after a test off the GUI thread that it is
// a folder, so a file is never launched; where that fails too, the user is told.
class DesktopFileManager final : public FileManagerOpener {
    Q_DECLARE_TR_FUNCTIONS(DesktopFileManager)

public:
    // Hands a folder's URL to the desktop; answers whether it was taken.
    using UrlOpener = std::function<bool(const QUrl &)>;
    // Tells the user that a folder could not be shown.
    using FailureAlert = std::function<void(const QString &message)>;

    DesktopFileManager(UrlOpener opener, FailureAlert alert);

    void reveal(const QByteArray &path) override;
    void openFolder(const QByteArray &path) override;

    // A file URL naming exactly these bytes, whatever their encoding.
    static QUrl fileUrl(const QByteArray &path);
    // "Tallyro couldn't open …"; the folder's path on one line, its controls and invalid bytes
    // shown rather than obeyed.
    static QString failureMessage(const QByteArray &folder);
    // The alert that tells it, open over `parent` without waiting for it to close.
    static QMessageBox *showFailure(QWidget *parent, const QString &message);

    // The process's one instance: the desktop's URL handler and an alert over the active
    // window.
    static DesktopFileManager &shared();

private:
    void callFileManager(const QString &method, const QByteArray &path,
                         const QByteArray &fallbackFolder);
    void openThroughDefaultHandler(const QByteArray &folder);

    UrlOpener m_opener;
    FailureAlert m_alert;
};

} // namespace tallyro::ui
