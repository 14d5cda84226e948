/*
 * Path helpers that strip a folder prefix or join a relative path, treating a folder that ends in
 * "/" (the root) as already holding its separator.
 */
#include "checking/FolderPaths.h"

#include "platform/MountTable.h"

namespace tallyro::checking {

std::optional<QString> pathBelow(const QString &path, const QString &folder)
{
    if (!platform::MountTable::isAtOrBelow(path, folder))
        return std::nullopt;
    // Past the folder and the separator after it, which "/" holds itself.
    const qsizetype start = folder.endsWith(QLatin1Char('/')) ? folder.size() : folder.size() + 1;
    // For folder "/a" and path "/a/b", start is 3, giving "b"; for folder "/", start is 1.
    return path.mid(start);
}

QString joinedPath(const QString &folder, const QString &relative)
{
    if (relative.isEmpty())
        return folder;
    return folder.endsWith(QLatin1Char('/')) ? folder + relative
                                             : folder + QLatin1Char('/') + relative;
}

} // namespace tallyro::checking
