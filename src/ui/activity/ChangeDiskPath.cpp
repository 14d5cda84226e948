/*
 * Builds a change's on-disk path as bytes: the location's root path, then the change's folder,
 * then its file name unless it is a roll-up. If the location no longer exists, the result is
 * nullopt.
 */
#include "ui/activity/ChangeDiskPath.h"

#include <QFile>

namespace tallyro::ui {

namespace {

void append(QByteArray &path, const QByteArray &component)
{
    // An empty component is skipped, so no doubled or trailing slash is added. A '/' is inserted
    // only when one is missing: "/" + "a" gives "/a", and "/home" + "a" gives "/home/a".
    if (component.isEmpty())
        return;
    if (!path.endsWith('/'))
        path += '/';
    path += component;
}

} // namespace

std::optional<QByteArray> changeDiskPath(const history::FileChange &change,
                                         const history::HistorySnapshot &history, bool isRollUp)
{
    const auto location = history.location(change.locationID);
    if (!location)
        return std::nullopt;
    // The root is converted to the file system's local encoding, so it joins correctly with the
    // components, which are already bytes.
    QByteArray path = QFile::encodeName(location->path);
    append(path, change.folderOnDisk());
    if (!isRollUp)
        append(path, change.nameOnDisk());
    return path;
}

} // namespace tallyro::ui
