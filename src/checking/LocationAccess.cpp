#include "checking/LocationAccess.h"

#include "checking/DriveInfo.h"
#include "platform/Bookmark.h"

#include <QFileInfo>

namespace tallyro::checking {

namespace {

// A folder counts only where it is now on the location's own volume.
bool isFolderOnVolume(const QString &path, const QString &volumeID,
                      const platform::Volumes &volumes)
{
    if (!QFileInfo(path).isDir())
        return false;
    const std::optional<DriveInfo> drive = DriveInfo::containing(path, volumes);
    return drive && drive->id == volumeID;
}

} // namespace

AccessState accessState(const history::LocationRecord &location,
                        const platform::Volumes &volumes)
{
    const std::optional<DriveInfo> drive = DriveInfo::withVolumeID(location.volumeID, volumes);
    if (!drive)
        return AccessState::disconnected();
    if (location.kind == history::LocationKind::volume)
        return AccessState::ready(drive->mountPath, drive->scanPath, std::nullopt);

    if (location.bookmark) {
        const std::optional<platform::Bookmark::Resolution> resolved =
            platform::Bookmark::resolve(*location.bookmark);
        if (resolved && isFolderOnVolume(resolved->path, location.volumeID, volumes)) {
            std::optional<QByteArray> renewed;
            if (resolved->isStale)
                renewed = platform::Bookmark::make(resolved->path);
            return AccessState::ready(resolved->path, resolved->path, std::move(renewed));
        }
    }
    if (isFolderOnVolume(location.path, location.volumeID, volumes))
        return AccessState::ready(location.path, location.path,
                                  platform::Bookmark::make(location.path));
    return AccessState::needsAccess();
}

} // namespace tallyro::checking
