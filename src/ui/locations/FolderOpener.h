#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>

namespace tallyro::ui {

// Opens a location's folder in the file manager. The desktop's opener would launch a file,
// so only a path that is a folder is handed on; the test runs on a worker thread, since it
// may block on a hung mount. Answers whether the folder was handed on.
using UrlOpener = std::function<bool(const QUrl &)>;
QCoro::Task<bool> openFolder(QString path, UrlOpener opener);
// The desktop's own opener.
UrlOpener desktopOpener();

} // namespace tallyro::ui
