#include "ui/activity/PathDisplay.h"

namespace tallyro::ui {

namespace {

// The path without its last component; "/" for a component directly in the root.
QString withoutLastComponent(const QString &path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    if (slash <= 0)
        return u"/"_qs;
    return trimmed.left(slash);
}

} // namespace

QString abbreviatedPath(const QString &path, const QString &home)
{
    if (home.isEmpty())
        return path;
    if (path == home)
        return u"~"_qs;
    if (path.startsWith(home) && path.mid(home.size()).startsWith(u'/'))
        return u'~' + path.mid(home.size());
    return path;
}

std::optional<QString> nearestExistingFolder(
    const QString &path, const std::function<bool(const QString &)> &isDirectory)
{
    if (!path.startsWith(u'/'))
        return std::nullopt;
    QString current = withoutLastComponent(path);
    QString previous = path;
    // Each step shortens the path, so the walk ends at "/" (or when a step changes nothing).
    while (current != u"/"_qs && current != previous) {
        if (isDirectory(current))
            return current;
        previous = current;
        current = withoutLastComponent(current);
    }
    return std::nullopt;
}

} // namespace tallyro::ui
