/*
 * Abbreviates paths under the home folder by comparing string prefixes.
 */
#include "ui/locations/DisplayPath.h"

namespace tallyro::ui {

QString displayPath(const QString &path, const QString &home)
{
    if (home.isEmpty())
        return path;
    if (path == home)
        return QStringLiteral("~");
    // The added slash keeps a home of /home/me from matching /home/mean, while /home/me/docs
    // becomes ~/docs.
    if (path.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + path.mid(home.size());
    return path;
}

} // namespace tallyro::ui
