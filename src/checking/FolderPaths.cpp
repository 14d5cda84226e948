#include "checking/FolderPaths.h"

namespace tallyro::checking {

std::optional<QString> pathBelow(const QString &path, const QString &folder)
{
    if (path == folder)
        return QString();
    const QString start = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (!path.startsWith(start))
        return std::nullopt;
    return path.mid(start.size());
}

QString joinedPath(const QString &folder, const QString &relative)
{
    if (relative.isEmpty())
        return folder;
    return folder.endsWith(QLatin1Char('/')) ? folder + relative
                                             : folder + QLatin1Char('/') + relative;
}

} // namespace tallyro::checking
