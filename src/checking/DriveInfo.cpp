#include "checking/DriveInfo.h"

#include "checking/DriveNotAnsweringError.h"
#include "checking/SameWholeDrive.h"
#include "platform/MountTable.h"
#include "platform/VolumeIdentifier.h"

#include <QFileInfo>

#include <algorithm>
#include <set>

namespace tallyro::checking {

namespace {

QString lastPathComponent(const QString &path)
{
    if (path == QLatin1String("/"))
        return path;
    return path.section(QLatin1Char('/'), -1);
}

// Names sort by Unicode code points of their composed forms, whatever the locale; UTF-8
// bytes compare in code-point order.
bool nameBefore(const QString &left, const QString &right)
{
    return left.normalized(QString::NormalizationForm_C).toUtf8()
        < right.normalized(QString::NormalizationForm_C).toUtf8();
}

bool isTimeMachineVolume(const platform::Volume &volume)
{
    return volume.mountPath.contains(QLatin1String("/.timemachine/"))
        || QFileInfo::exists(volume.mountPath + QStringLiteral("/Backups.backupdb"));
}

// A mount of the file system's root or of a btrfs subvolume's own, not a bind mount of a
// folder inside either.
bool showsDriveRoot(const platform::Volume &volume)
{
    return !volume.mountRoot || volume.mountRoot == QLatin1String("/")
        || volume.mountRoot == volume.subvolume;
}

bool isOffered(const platform::Volume &volume)
{
    return volume.isAnswering && !volume.isHidden && !volume.isCovered
        && volume.isLocal.value_or(false)
        && volume.isBrowsable.value_or(false) && !volume.isReadOnly.value_or(false)
        && showsDriveRoot(volume) && !isTimeMachineVolume(volume);
}

// Whether a volume that did not answer may be the drive last seen at `seen`: one that nothing
// names (its device did not answer) only where the path lies on it.
bool mayBeAt(const platform::Volume &silent, const std::optional<DriveInfo::LastSeen> &seen)
{
    if (silent.uuid || silent.name || !seen)
        return true;
    return platform::MountTable::isAtOrBelow(seen->path, silent.mountPath);
}

// The first drive that `accepts` among the mounted volumes that carry the identifier. The
// one holding the path where it was last seen is asked first, alone: a drive still mounted
// there is found without waiting for any other.
template<typename Accepts>
std::optional<DriveInfo> firstCarrying(const QString &id,
                                       const std::optional<DriveInfo::LastSeen> &seen,
                                       const platform::Volumes &volumes, Accepts accepts)
{
    if (seen) {
        const std::optional<platform::Volume> there = volumes.holding(seen->path);
        if (there && there->isAnswering && volumeIdentifier(*there) == id) {
            std::optional<DriveInfo> drive = DriveInfo::fromVolume(*there);
            if (accepts(*there, *drive))
                return drive;
        }
    }
    std::optional<platform::Volume> silent;
    const std::vector<platform::Volume> candidates = volumes.mountedWhere(
        [&id](const platform::Volume &listed) { return mayCarryIdentifier(listed, id); });
    for (const platform::Volume &volume : candidates) {
        if (!volume.isAnswering) {
            if (!silent && mayBeAt(volume, seen))
                silent = volume;
            continue;
        }
        if (volumeIdentifier(volume) != id)
            continue;
        std::optional<DriveInfo> drive = DriveInfo::fromVolume(volume);
        if (accepts(volume, *drive))
            return drive;
    }
    // The drive may be the one that did not answer: it is not known to be gone.
    if (silent)
        throw DriveNotAnsweringError(
            DriveInfo::silentNameOf(*silent, seen ? seen->name : QString()));
    return std::nullopt;
}

} // namespace

std::optional<DriveInfo> DriveInfo::fromVolume(const platform::Volume &volume)
{
    std::optional<QString> id = volumeIdentifier(volume);
    if (!id)
        return std::nullopt;
    DriveInfo drive;
    drive.id = std::move(*id);
    drive.isStartup = volume.isRootFileSystem.value_or(false);
    drive.name = nameOf(volume);
    drive.mountPath = drive.isStartup ? QStringLiteral("/") : volume.mountPath;
    drive.scanPath = volume.mountPath;
    drive.isInternal = volume.isInternal.value_or(false);
    drive.caseSensitive = volume.supportsCaseSensitiveNames.value_or(false);
    drive.totalBytes = volume.totalCapacity.value_or(0);
    drive.freeBytes = freeBytesOf(volume);
    drive.availableBytes = availableBytesOf(volume);
    drive.subvolume = volume.subvolume;
    drive.mountsDriveRoot = showsDriveRoot(volume);
    return drive;
}

QString DriveInfo::nameOf(const platform::Volume &volume)
{
    return labelOf(volume).value_or(lastPathComponent(volume.mountPath));
}

QString DriveInfo::silentNameOf(const platform::Volume &silent, const QString &knownName)
{
    return silent.isDeviceUnread && !knownName.isEmpty() ? knownName : nameOf(silent);
}

std::optional<QString> DriveInfo::labelOf(const platform::Volume &volume)
{
    if (!volume.name || !volume.subvolume || volume.subvolume == QLatin1String("/"))
        return volume.name;
    return QStringLiteral("%1 (%2)").arg(*volume.name, lastPathComponent(*volume.subvolume));
}

std::int64_t DriveInfo::freeBytesOf(const platform::Volume &volume)
{
    return volume.freeCapacity.value_or(volume.availableCapacity.value_or(0));
}

std::int64_t DriveInfo::availableBytesOf(const platform::Volume &volume)
{
    const std::int64_t available = volume.availableCapacity.value_or(0);
    if (!volume.availableCapacityForImportantUsage)
        return available;
    return std::max(available, *volume.availableCapacityForImportantUsage);
}

std::vector<DriveInfo> DriveInfo::availableDrives(const platform::Volumes &volumes)
{
    std::vector<DriveInfo> drives;
    // btrfs subvolumes share their file system's identifier, yet each is a tree of its own.
    std::set<std::pair<QString, QString>> seen;
    for (const platform::Volume &volume : volumes.mounted()) {
        if (!isOffered(volume))
            continue;
        std::optional<DriveInfo> drive = fromVolume(volume);
        if (drive && seen.emplace(drive->id, volume.subvolume.value_or(QString())).second)
            drives.push_back(std::move(*drive));
    }
    std::stable_sort(drives.begin(), drives.end(), [](const DriveInfo &a, const DriveInfo &b) {
        if (a.isStartup != b.isStartup)
            return a.isStartup;
        return nameBefore(a.name, b.name);
    });
    return drives;
}

std::optional<DriveInfo> DriveInfo::containing(const QString &path,
                                               const platform::Volumes &volumes)
{
    const std::optional<platform::Volume> volume = volumes.holding(path);
    if (!volume)
        return std::nullopt;
    if (!volume->isAnswering)
        throw DriveNotAnsweringError(nameOf(*volume));
    return fromVolume(*volume);
}

std::optional<DriveInfo> DriveInfo::withVolumeID(const QString &id,
                                                 const platform::Volumes &volumes,
                                                 const std::optional<LastSeen> &seen)
{
    return firstCarrying(id, seen, volumes, [](const platform::Volume &, const DriveInfo &) {
        return true;
    });
}

std::optional<DriveInfo> DriveInfo::wholeDrive(const QString &id, const LastSeen &seen,
                                               const std::optional<QString> &subvolume,
                                               const platform::Volumes &volumes)
{
    const QString &mountPath = seen.path;
    const auto isTheLocations = [&](const platform::Volume &, const DriveInfo &drive) {
        return drive.mountsDriveRoot
            && isSameWholeDrive(drive.mountPath, drive.subvolume, mountPath, subvolume);
    };
    return firstCarrying(id, seen, volumes, isTheLocations);
}

size_t qHash(const DriveInfo &drive, size_t seed)
{
    return qHashMulti(seed, drive.id, drive.name, drive.mountPath, drive.scanPath,
                      drive.isInternal, drive.isStartup, drive.caseSensitive, drive.totalBytes,
                      drive.freeBytes, drive.availableBytes,
                      drive.subvolume.value_or(QString()), drive.mountsDriveRoot);
}

} // namespace tallyro::checking
