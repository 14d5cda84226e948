#include "ui/activity/PathFacts.h"

#include "ui/activity/PathDisplay.h"

#include <QFileInfo>
#include <QtConcurrent>

namespace tallyro::ui {

PathFacts PathFacts::probe(const QString &path)
{
    PathFacts facts;
    // Only absolute paths name a place; a relative one would be read against the working folder.
    if (!path.startsWith(u'/'))
        return facts;
    facts.exists = QFileInfo::exists(path);
    if (!facts.exists)
        facts.nearestFolder = nearestExistingFolder(
            path, [](const QString &folder) { return QFileInfo(folder).isDir(); });
    return facts;
}

QFuture<PathFacts> PathFacts::probeLater(const QString &path)
{
    return QtConcurrent::run(&PathFacts::probe, path);
}

} // namespace tallyro::ui
