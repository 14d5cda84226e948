#include "checking/LocationAccess.h"

#include "checking/DriveInfo.h"
#include "platform/Bookmark.h"

#include <QFile>

#include <cstdint>

#include <sys/stat.h>

namespace tallyro::checking {

namespace {

// The device of the folder at the path; absent when the path is not a folder. Read
// before the drive holding the path is looked up: a drive unmounted in between is then
// not found there, so the folder it leaves behind is never walked in its place.
std::optional<std::uint64_t> folderDevice(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return status.st_dev;
}

// A folder counts only where it is now on the location's own volume.
bool isOnVolume(const QString &path, const QString &volumeID, const platform::Volumes &volumes)
{
    const std::optional<DriveInfo> drive = DriveInfo::containing(path, volumes);
    return drive && drive->id == volumeID;
}

} // namespace

AccessState accessState(const history::LocationRecord &location,
                        const platform::Volumes &volumes)
{
    const std::optional<DriveInfo> drive = location.kind == history::LocationKind::volume
        ? DriveInfo::wholeDrive(location.volumeID, location.path, location.subvolume,
                                volumes)
        : DriveInfo::withVolumeID(location.volumeID, volumes);
    if (!drive)
        return AccessState::disconnected();
    if (location.kind == history::LocationKind::volume) {
        // A mount point that is no readable folder is left to the walk, which tells why.
        const std::optional<std::uint64_t> device = folderDevice(drive->scanPath);
        if (device && !isOnVolume(drive->scanPath, location.volumeID, volumes))
            return AccessState::disconnected(); // unmounted since the table was read
        return AccessState::ready(drive->mountPath, drive->scanPath, std::nullopt, device,
                                  drive->subvolume);
    }

    if (location.bookmark) {
        const std::optional<platform::Bookmark::Resolution> resolved =
            platform::Bookmark::resolve(*location.bookmark);
        const std::optional<std::uint64_t> device =
            resolved ? folderDevice(resolved->path) : std::nullopt;
        if (device && isOnVolume(resolved->path, location.volumeID, volumes)) {
            std::optional<QByteArray> renewed;
            if (resolved->isStale)
                renewed = platform::Bookmark::make(resolved->path);
            return AccessState::ready(resolved->path, resolved->path, std::move(renewed),
                                      device);
        }
    }
    const std::optional<std::uint64_t> device = folderDevice(location.path);
    if (device && isOnVolume(location.path, location.volumeID, volumes))
        return AccessState::ready(location.path, location.path,
                                  platform::Bookmark::make(location.path), device);
    return AccessState::needsAccess();
}

} // namespace tallyro::checking
