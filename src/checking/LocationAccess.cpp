#include "checking/LocationAccess.h"

#include "checking/DriveInfo.h"
#include "checking/DriveNotAnsweringError.h"
#include "platform/Bookmark.h"
#include "platform/MountTable.h"

#include <QFile>

#include <cstdint>

#include <sys/stat.h>

namespace tallyro::checking {

namespace {

// The folder at the path; absent when the path is not a folder. Read before the drive
// holding the path is looked up: a drive unmounted in between is then not found there, so
// the folder it leaves behind is never walked in its place.
std::optional<history::FileIdentity> folderAt(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return history::FileIdentity{status.st_dev, status.st_ino};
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

// What the location's file system tells about its folder, read in one go.
struct FolderFacts {
    std::optional<history::FileIdentity> pathFolder;
    std::optional<QByteArray> pathBookmark;
    std::optional<platform::Bookmark::Resolution> resolved;
    std::optional<history::FileIdentity> resolvedFolder; // only when resolved
    std::optional<QByteArray> renewedBookmark;           // only for a stale bookmark
    // The bookmark's folder is not at its path because a mount now covers it or a folder
    // above it, or one that did is gone: the folder the path shows is another one, and the
    // location's own may be there as it was.
    bool isHiddenByAMount = false;
    // For a whole drive: the folder of a file system that its scan path shows now.
    std::optional<QString> shownRoot;
};

// A whole drive's facts are those of its scan path; a folder's, of its bookmark and path.
FolderFacts folderFacts(const history::LocationRecord &location, const QString &scanPath)
{
    FolderFacts facts;
    if (location.kind == history::LocationKind::volume) {
        facts.pathFolder = folderAt(scanPath);
        const std::optional<platform::MountEntry> mount = platform::MountTable::mountOf(scanPath);
        if (mount)
            facts.shownRoot = mount->root;
        return facts;
    }
    if (const std::optional<QByteArray> &bookmark = location.bookmark) {
        facts.resolved = platform::Bookmark::resolve(*bookmark);
        if (!facts.resolved)
            facts.isHiddenByAMount = platform::Bookmark::isSeenThroughAnotherMount(*bookmark);
    }
    if (facts.resolved) {
        facts.resolvedFolder = folderAt(facts.resolved->path);
        if (facts.resolved->isStale)
            facts.renewedBookmark = platform::Bookmark::make(facts.resolved->path);
    }
    facts.pathFolder = folderAt(location.path);
    if (facts.pathFolder && !facts.isHiddenByAMount)
        facts.pathBookmark = platform::Bookmark::make(location.path);
    return facts;
}

// The drive holding a path whose file system did not answer: the sentence names it, not the
// drive the look-up found, which may be a clone that answers.
QString silentDriveName(const QString &path, const DriveInfo &found,
                        const history::LocationRecord &location,
                        const platform::Volumes &volumes)
{
    const std::optional<platform::Volume> volume = volumes.holding(path);
    return volume ? DriveInfo::silentNameOf(*volume, location.volumeName) : found.name;
}

} // namespace

AccessState accessState(const history::LocationRecord &location,
                        const platform::Volumes &volumes)
{
    const DriveInfo::LastSeen seen(location.path, location.volumeName);
    const std::optional<DriveInfo> drive = location.kind == history::LocationKind::volume
        ? DriveInfo::wholeDrive(location.volumeID, seen, location.subvolume, volumes)
        : DriveInfo::withVolumeID(location.volumeID, volumes, seen);
    if (!drive)
        return AccessState::disconnected();
    // The look-up may have found a drive's clone that answers while the drive holding the
    // location hangs: its folder is asked within the same limit.
    const QString &asked =
        location.kind == history::LocationKind::volume ? drive->scanPath : location.path;
    const std::optional<FolderFacts> facts = volumes.answerWithinLimit<FolderFacts>(
        asked, [location, scanPath = drive->scanPath] { return folderFacts(location, scanPath); });
    if (!facts)
        throw DriveNotAnsweringError(silentDriveName(asked, *drive, location, volumes));
    if (location.kind == history::LocationKind::volume) {
        // A mount point that is no readable folder is left to the walk, which tells why.
        const std::optional<history::FileIdentity> &folder = facts->pathFolder;
        if (folder && !isOnVolume(drive->scanPath, location.volumeID, volumes))
            return AccessState::disconnected(); // unmounted since the table was read
        // A bind mount of one of the drive's folders over its mount point, or over a folder
        // above it, shows that folder instead: walking it would record the drive as emptied.
        if (folder && facts->shownRoot && !showsDriveRoot(*facts->shownRoot, *drive))
            return AccessState::needsAccess();
        return AccessState::ready(drive->mountPath, drive->scanPath, std::nullopt, folder,
                                  drive->subvolume, drive->name);
    }

    const std::optional<platform::Bookmark::Resolution> &resolved = facts->resolved;
    if (facts->resolvedFolder && isOnVolume(resolved->path, location.volumeID, volumes))
        return AccessState::ready(resolved->path, resolved->path, facts->renewedBookmark,
                                  facts->resolvedFolder);
    // Walking the folder in its place would record the location's files as removed.
    if (facts->isHiddenByAMount)
        return AccessState::needsAccess();
    if (facts->pathFolder && isOnVolume(location.path, location.volumeID, volumes))
        return AccessState::ready(location.path, location.path, facts->pathBookmark,
                                  facts->pathFolder);
    return AccessState::needsAccess();
}

} // namespace tallyro::checking
