#include "ui/activity/PathDisplay.h"

#include "ui/foundation/OneLineName.h"

namespace tallyro::ui {

namespace {

// The path without its last component; "/" for a component directly in the root.
QByteArray withoutLastComponent(const QByteArray &path)
{
    QByteArray trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf('/');
    if (slash <= 0)
        return "/";
    return trimmed.left(slash);
}

} // namespace

QString abbreviatedPath(const QString &path, const QString &home)
{
    if (home.isEmpty())
        return oneLineFolderName(path);
    if (path == home)
        return u"~"_qs;
    if (path.startsWith(home) && path.mid(home.size()).startsWith(u'/'))
        return oneLineFolderName(u'~' + path.mid(home.size()));
    return oneLineFolderName(path);
}

std::optional<QByteArray> nearestExistingFolder(
    const QByteArray &path, const std::function<bool(const QByteArray &)> &isDirectory)
{
    if (!path.startsWith('/'))
        return std::nullopt;
    QByteArray current = withoutLastComponent(path);
    QByteArray previous = path;
    // Each step shortens the path, so the walk ends at "/" (or when a step changes nothing).
    while (current != "/" && current != previous) {
        if (isDirectory(current))
            return current;
        previous = current;
        current = withoutLastComponent(current);
    }
    return std::nullopt;
}

} // namespace tallyro::ui
