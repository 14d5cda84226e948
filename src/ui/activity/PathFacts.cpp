#include "ui/activity/PathFacts.h"

#include "ui/activity/PathDisplay.h"

#include <QtConcurrent>

#include <sys/stat.h>

namespace tallyro::ui {

namespace {

// Through the bytes themselves: decoding a name that is not UTF-8 would name another file.
bool existsOnDisk(const QByteArray &path, bool mustBeFolder)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return false;
    return !mustBeFolder || S_ISDIR(status.st_mode);
}

} // namespace

PathFacts PathFacts::probe(const QByteArray &path)
{
    PathFacts facts;
    // Only absolute paths name a place; a relative one would be read against the working folder.
    if (!path.startsWith('/'))
        return facts;
    facts.exists = existsOnDisk(path, false);
    if (!facts.exists)
        facts.nearestFolder = nearestExistingFolder(
            path, [](const QByteArray &folder) { return existsOnDisk(folder, true); });
    return facts;
}

QFuture<PathFacts> PathFacts::probeLater(const QByteArray &path)
{
    return QtConcurrent::run(&PathFacts::probe, path);
}

} // namespace tallyro::ui
