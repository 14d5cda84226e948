#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <functional>
#include <optional>

namespace tallyro::ui {

// A path as the interface shows it: the home folder as "~", a path below it as "~/rest",
// any other path (also one merely starting with the home folder's letters) unchanged; on one
// line, its folder names shown as names kept as bytes are (oneLineFolderName).
QString abbreviatedPath(const QString &path, const QString &home = QDir::homePath());

// The closest folder above `path` for which `isDirectory` holds, never the root. Only absolute
// paths are walked; a relative one has none. Touches the file system through `isDirectory`
// only, so callers run it off the GUI thread.
// Paths are bytes here, as the file system knows them.
std::optional<QByteArray> nearestExistingFolder(
    const QByteArray &path, const std::function<bool(const QByteArray &)> &isDirectory);

} // namespace tallyro::ui
