#include "checking/LocationAccess.h"

#include "checking/DriveInfo.h"
#include "checking/DriveMounts.h"
#include "checking/DriveNotAnsweringError.h"
#include "checking/FolderOnItsDrive.h"
#include "checking/FolderRenamedInPlace.h"
#include "platform/Bookmark.h"
#include "platform/MountTable.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdint>
#include <memory>

#include <sys/stat.h>

namespace tallyro::checking {

namespace {

using Hindrance = AccessState::Hindrance;
using platform::Bookmark;
using platform::MountEntry;

// What a path shows: a folder, or why none.
struct PathFolder {
    std::optional<history::FileIdentity> folder;
    // Nothing is there, or no folder: the one that was has moved, been renamed or deleted.
    bool isAbsent = false;
};

// Read before the drive holding the path is looked up: a drive unmounted in between is then
// not found there, so the folder it leaves behind is never walked in its place.
PathFolder folderAt(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {std::nullopt, errno == ENOENT || errno == ENOTDIR};
    if (!S_ISDIR(status.st_mode))
        return {std::nullopt, true};
    return {history::FileIdentity{status.st_dev, status.st_ino}, false};
}

// A folder counts only where it is now on the location's own volume.
bool isOnVolume(const QString &path, const QString &volumeID, const platform::Volumes &volumes)
{
    const std::optional<DriveInfo> drive = DriveInfo::containing(path, volumes);
    return drive && drive->id == volumeID;
}

// Whether a mount showing the folder `root` of its file system shows all of the drive: the
// file system's root, or the btrfs subvolume the drive is.
bool showsDriveRoot(const QString &root, const DriveInfo &drive)
{
    return root == QLatin1String("/") || root == drive.subvolume;
}

// The mount a path is seen through now; for a path that leads nowhere, that of the nearest
// folder above it, so a mount that covers the folder's parent with a tree lacking the folder
// is still seen as covering it.
std::optional<MountEntry> mountSeenAt(const QString &path, const std::vector<MountEntry> &table)
{
    for (QString folder = path;; folder = QFileInfo(folder).path()) {
        if (std::optional<MountEntry> mount = platform::MountTable::mountOf(folder, table))
            return mount;
        if (!folder.startsWith(QLatin1Char('/')) || folder == QLatin1String("/"))
            return std::nullopt;
    }
}

// What the location's file system tells about its folder, read in one go.
struct FolderFacts {
    PathFolder atPath;
    // The mount the path, or the nearest folder above it, is seen through now.
    std::optional<MountEntry> pathMount;
    std::optional<QByteArray> pathBookmark;
    std::optional<Bookmark::Saved> saved;
    std::optional<Bookmark::Resolution> resolved;
    std::optional<history::FileIdentity> resolvedFolder; // only when resolved
    std::optional<QByteArray> renewedBookmark;           // only for a stale bookmark
    // The bookmark's folder is not at its path because a mount now covers it or a folder
    // above it, or one that did is gone: the folder the path shows is another one, and the
    // location's own may be there as it was.
    bool isHiddenByAMount = false;
};

FolderFacts folderFacts(const history::LocationRecord &location,
                        const std::vector<MountEntry> &table)
{
    FolderFacts facts;
    if (const std::optional<QByteArray> &bookmark = location.bookmark) {
        facts.saved = Bookmark::read(*bookmark);
        facts.resolved = Bookmark::resolve(*bookmark, table);
        if (!facts.resolved)
            facts.isHiddenByAMount = Bookmark::isSeenThroughAnotherMount(*bookmark, table);
        // Renamed beside its old path: a folder made at the old name is not the location.
        if (!facts.resolved && !facts.isHiddenByAMount && facts.saved)
            facts.resolved = FolderRenamedInPlace::find(*facts.saved, table);
    }
    if (facts.resolved) {
        facts.resolvedFolder = folderAt(facts.resolved->path).folder;
        if (facts.resolved->isStale)
            facts.renewedBookmark = Bookmark::make(facts.resolved->path, table);
    }
    facts.atPath = folderAt(location.path);
    facts.pathMount = mountSeenAt(location.path, table);
    if (facts.atPath.folder && !facts.isHiddenByAMount)
        facts.pathBookmark = Bookmark::make(location.path, table);
    return facts;
}

// What a whole drive's mount point shows now.
struct MountPointFacts {
    PathFolder atPath;
    std::optional<MountEntry> shown;
};

// The drive holding a path whose file system did not answer: the sentence names it, not the
// drive the look-up found, which may be a clone that answers.
QString silentDriveName(const QString &path, const DriveInfo &found,
                        const history::LocationRecord &location,
                        const platform::Volumes &volumes)
{
    const std::optional<platform::Volume> volume = volumes.holding(path);
    return volume ? DriveInfo::silentNameOf(*volume, location.volumeName) : found.name;
}

template<typename Facts>
Facts askedWithinLimit(const QString &path, const DriveInfo &drive,
                       const history::LocationRecord &location,
                       const platform::Volumes &volumes, std::function<Facts()> question)
{
    std::optional<Facts> facts = volumes.answerWithinLimit<Facts>(path, std::move(question));
    if (!facts)
        throw DriveNotAnsweringError(silentDriveName(path, drive, location, volumes));
    return std::move(*facts);
}

AccessState wholeDriveAccess(const history::LocationRecord &location,
                             const platform::Volumes &volumes)
{
    const std::optional<DriveInfo> drive = DriveInfo::wholeDrive(
        location.volumeID, DriveInfo::LastSeen(location.path, location.volumeName),
        location.subvolume, volumes);
    if (!drive)
        return AccessState::disconnected();
    const std::shared_ptr<const std::vector<MountEntry>> table =
        platform::MountTable::current();
    // The look-up may have found a drive's clone that answers while the drive holding the
    // location hangs: its mount point is asked within the same limit.
    const MountPointFacts facts = askedWithinLimit<MountPointFacts>(
        drive->scanPath, *drive, location, volumes, [scanPath = drive->scanPath, table] {
            return MountPointFacts{folderAt(scanPath),
                                   platform::MountTable::mountOf(scanPath, *table)};
        });
    const std::optional<history::FileIdentity> &folder = facts.atPath.folder;
    // Another disk mounted over the mount point, or over a folder above it, while the drive is
    // still mounted below: walking what shows there would record the drive as emptied.
    if ((folder && !isOnVolume(drive->scanPath, location.volumeID, volumes))
        || facts.atPath.isAbsent) {
        if (DriveMounts::of(location.volumeID, *table, volumes).hasMountAt(drive->scanPath))
            return AccessState::needsAccess(Hindrance::coveredByMount);
        // A mount point that is no readable folder is left to the walk, which tells why.
        if (folder)
            return AccessState::disconnected(); // unmounted since the table was read
    }
    // A bind mount of one of the drive's folders over its mount point, or over a folder
    // above it, shows that folder instead: walking it would record the drive as emptied.
    if (folder && facts.shown && !showsDriveRoot(facts.shown->root, *drive))
        return AccessState::needsAccess(Hindrance::coveredByMount);
    return AccessState::ready(drive->mountPath, drive->scanPath, std::nullopt, folder,
                              drive->subvolume, drive->name);
}

} // namespace

AccessState accessState(const history::LocationRecord &location,
                        const platform::Volumes &volumes)
{
    if (location.kind == history::LocationKind::volume)
        return wholeDriveAccess(location, volumes);
    const std::optional<DriveInfo> drive = DriveInfo::withVolumeID(
        location.volumeID, volumes, DriveInfo::LastSeen(location.path, location.volumeName));
    if (!drive)
        return AccessState::disconnected();
    const std::shared_ptr<const std::vector<MountEntry>> table =
        platform::MountTable::current();
    const FolderFacts facts = askedWithinLimit<FolderFacts>(
        location.path, *drive, location, volumes,
        [location, table] { return folderFacts(location, *table); });

    const std::optional<Bookmark::Resolution> &resolved = facts.resolved;
    if (facts.resolvedFolder && isOnVolume(resolved->path, location.volumeID, volumes))
        return AccessState::ready(resolved->path, resolved->path, facts.renewedBookmark,
                                  facts.resolvedFolder);
    const DriveMounts mounts = DriveMounts::of(location.volumeID, *table, volumes);
    const bool knowsItsMount = facts.saved && facts.saved->mount;
    // Looked for elsewhere only once the drive is no longer mounted where it was: while it is,
    // its folder is where it was, whatever shows it at another mount of the drive.
    if (knowsItsMount
        && !mounts.hasMountAt(facts.saved->mount->mountPoint, facts.saved->mount->root)) {
        if (const std::optional<FolderOnItsDrive> found =
                FolderOnItsDrive::find(*facts.saved, mounts, *table, volumes))
            return AccessState::ready(found->path, found->path, found->bookmark, found->folder);
    }
    const bool isPathHidden =
        facts.pathMount && mounts.hide(location.path, *facts.pathMount);
    // Walking the folder in its place would record the location's files as removed. Without
    // the mount it was seen through, only the mount table tells a cover.
    const bool isCovered = facts.isHiddenByAMount || (!knowsItsMount && isPathHidden);
    if (!isCovered && facts.atPath.folder
        && isOnVolume(location.path, location.volumeID, volumes))
        return AccessState::ready(location.path, location.path, facts.pathBookmark,
                                  facts.atPath.folder);
    if (isPathHidden
        || (facts.isHiddenByAMount
            && mounts.hasMountAt(facts.saved->mount->mountPoint, facts.saved->mount->root)))
        return AccessState::needsAccess(Hindrance::coveredByMount);
    // The mount the folder was seen through is gone, or nothing is at the path.
    if (facts.isHiddenByAMount || facts.atPath.isAbsent)
        return AccessState::needsAccess(Hindrance::notAtPath);
    return AccessState::needsAccess();
}

} // namespace tallyro::checking
