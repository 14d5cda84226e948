#include "checking/LocationAccess.h"

#include "checking/DriveInfo.h"
#include "checking/DriveMounts.h"
#include "checking/DriveNotAnsweringError.h"
#include "checking/FolderRenamedInPlace.h"
#include "checking/Remount.h"
#include "platform/Bookmark.h"
#include "platform/FreshPictures.h"
#include "platform/MountPicture.h"
#include "platform/SeenPath.h"
#include "platform/VolumeIdentifier.h"

#include <QFileInfo>

#include <cerrno>
#include <memory>
#include <utility>

namespace tallyro::checking {

namespace {

using Hindrance = AccessState::Hindrance;
using platform::Bookmark;
using platform::MountEntry;
using platform::MountPicture;
using platform::SeenPath;

std::optional<history::FileIdentity> folderOf(const SeenPath &seen)
{
    if (!seen.isDirectory)
        return std::nullopt;
    return history::FileIdentity{seen.folder.device, seen.folder.inode};
}

// The path as seen now; for a path that leads nowhere, the nearest folder above it, so a mount
// that covers the folder's parent with a tree lacking the folder is still seen as covering it.
SeenPath seenAtOrAbove(const QString &path, const MountPicture &picture)
{
    for (QString folder = path;; folder = QFileInfo(folder).path()) {
        SeenPath seen = SeenPath::of(folder, picture);
        const bool leadsNowhere = seen.error == ENOENT || seen.error == ENOTDIR;
        if (!leadsNowhere || !folder.startsWith(QLatin1Char('/'))
            || folder == QLatin1String("/"))
            return seen;
    }
}

// Whether `mount` is the picture's `entry` or one it was mounted on, directly or not.
bool isMountedBelow(const MountEntry &mount, const MountEntry &entry, const MountPicture &picture)
{
    std::optional<MountEntry> step = entry;
    for (std::size_t depth = 0; step && depth <= picture.entries().size(); ++depth) {
        if (platform::isSameMount(*step, mount))
            return true;
        step = picture.parentOf(*step);
    }
    return false;
}

// Whether what shows at a mount point of the picture contradicts it: a mount the picture
// doesn't hold where it is, or no mount point at all while nothing covers the folder above it
// (the picture is older than a rename of a folder above the mount point).
bool contradictsMountPoint(const QString &mountPoint, const MountPicture &picture)
{
    std::optional<MountEntry> last;
    for (const MountEntry &entry : picture.entries()) {
        if (entry.mountPoint == mountPoint)
            last = entry;
    }
    if (!last)
        return false;
    const SeenPath seen = seenAtOrAbove(mountPoint, picture);
    if (seen.contradictsPicture)
        return true;
    return seen.path != mountPoint && seen.mount && isMountedBelow(*seen.mount, *last, picture);
}

// A folder counts only where it is now on the location's own drive: seen through one of its
// mounts, or where mounts aren't named (by the kernel or the volumes), on the volume carrying
// its identifier. Only the mount it is seen through is asked: a drive may have hundreds.
bool isOnDrive(const SeenPath &seen, const QString &volumeID, const platform::Volumes &volumes)
{
    if (seen.mount) {
        const std::vector<platform::Volume> shown =
            volumes.mountedWhere([&](const platform::Volume &listed) {
                return listed.mountNumber && listed.mountNumber->names(*seen.mount)
                    && mayCarryIdentifier(listed, volumeID);
            });
        if (!shown.empty())
            return shown.front().isAnswering && volumeIdentifier(shown.front()) == volumeID;
    }
    const std::optional<DriveInfo> drive = DriveInfo::containing(seen.path, volumes);
    return drive && drive->id == volumeID;
}

// Whether a mount showing the folder `root` of its file system shows all of the drive: the
// file system's root, or the btrfs subvolume the drive is.
bool showsDriveRoot(const QString &root, const DriveInfo &drive)
{
    return root == QLatin1String("/") || root == drive.subvolume;
}

// Where the location's folder is looked for: its path and what its bookmark saved there, or
// both as another mount of its drive shows them.
struct FolderPlace {
    QString path;
    std::optional<Bookmark::Saved> saved;
    std::optional<Remount> remount;

    static FolderPlace of(const history::LocationRecord &location)
    {
        return FolderPlace{location.path,
                           location.bookmark ? Bookmark::read(*location.bookmark) : std::nullopt,
                           std::nullopt};
    }

    // The place as the remount shows it: the saved folder as if saved there.
    FolderPlace through(const Remount &remount) const
    {
        Bookmark::Saved shown = *saved;
        shown.path = *remount.pathOf(saved->path);
        shown.mount = remount.now;
        return FolderPlace{shown.path, shown, remount};
    }
};

// What the location's file system tells about its folder, asked in one go against one
// picture of the mounts.
struct FolderFacts {
    // The path, or the nearest folder above it when it leads nowhere.
    SeenPath atPath;
    std::optional<Bookmark::Saved> saved;
    // The bookmark's path: the location's own, mostly.
    std::optional<SeenPath> atSavedPath;
    // The bookmark's folder under another name beside its path, when the path shows another
    // folder or none and no mount explains it: the common rename in place.
    std::optional<SeenPath> renamedInPlace;
    bool contradictsPicture = false;

    bool isFolderAt(const QString &path) const
    {
        return atPath.path == path && atPath.isDirectory;
    }
    bool isNothingAt(const QString &path) const
    {
        return atPath.path != path || atPath.isNoFolder();
    }
};

FolderFacts folderFacts(const FolderPlace &place, const MountPicture &picture)
{
    FolderFacts facts;
    facts.atPath = seenAtOrAbove(place.path, picture);
    facts.saved = place.saved;
    if (facts.saved) {
        facts.atSavedPath = facts.saved->path == facts.atPath.path
            ? facts.atPath
            : SeenPath::of(facts.saved->path, picture);
        if (!Bookmark::resolve(*facts.saved, *facts.atSavedPath)
            && !Bookmark::isSeenThroughAnotherMount(*facts.saved, *facts.atSavedPath)) {
            facts.renamedInPlace = FolderRenamedInPlace::find(*facts.saved, picture);
        }
    }
    facts.contradictsPicture = facts.atPath.contradictsPicture
        || (facts.atSavedPath && facts.atSavedPath->contradictsPicture)
        || (facts.renamedInPlace && facts.renamedInPlace->contradictsPicture)
        || (facts.saved && facts.saved->mount
            && contradictsMountPoint(facts.saved->mount->mountPoint, picture));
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

// The decisions below answer from the picture the volumes were given; nothing where what the
// file system shows contradicts it.

std::optional<AccessState> wholeDriveAccess(const history::LocationRecord &location,
                                            const platform::Volumes &volumes)
{
    const std::optional<DriveInfo> drive = DriveInfo::wholeDrive(
        location.volumeID, DriveInfo::LastSeen(location.path, location.volumeName),
        location.subvolume, volumes);
    if (!drive)
        return AccessState::disconnected();
    const std::shared_ptr<const MountPicture> picture = volumes.picture();
    // The look-up may have found a drive's clone that answers while the drive holding the
    // location hangs: its mount point is asked within the same limit.
    const auto [seen, contradicts] = askedWithinLimit<std::pair<SeenPath, bool>>(
        drive->scanPath, *drive, location, volumes, [scanPath = drive->scanPath, picture] {
            return std::pair(SeenPath::of(scanPath, *picture),
                             contradictsMountPoint(scanPath, *picture));
        });
    if (seen.contradictsPicture || contradicts)
        return std::nullopt;
    const std::optional<history::FileIdentity> folder = folderOf(seen);
    // Another disk mounted over the mount point, or over a folder above it, while the drive is
    // still mounted below: walking what shows there would record the drive as emptied.
    if ((folder && !isOnDrive(seen, location.volumeID, volumes)) || seen.isNoFolder()) {
        if (DriveMounts::of(location.volumeID, picture->entries(), volumes)
                .hasMountAt(drive->scanPath))
            return AccessState::needsAccess(Hindrance::coveredByMount);
        // A mount point that is no readable folder is left to the walk, which tells why.
        if (folder)
            return AccessState::disconnected();
    }
    // A bind mount of one of the drive's folders over its mount point, or over a folder
    // above it, shows that folder instead: walking it would record the drive as emptied.
    if (folder && seen.mount && !showsDriveRoot(seen.mount->root, *drive))
        return AccessState::needsAccess(Hindrance::coveredByMount);
    return AccessState::ready(drive->mountPath, drive->scanPath, std::nullopt, folder,
                              drive->subvolume, drive->name);
}

// The location's folder decided at the place; through each other mount of its drive that
// shows the place, once the drive is no longer mounted where the bookmark saved it. `listed`:
// the drive's mounts where this decision listed them already.
std::optional<AccessState> folderAccessAt(const FolderPlace &place,
                                          const history::LocationRecord &location,
                                          const DriveInfo &drive,
                                          const std::shared_ptr<const MountPicture> &picture,
                                          const platform::Volumes &volumes,
                                          const DriveMounts *listed = nullptr)
{
    const FolderFacts facts = askedWithinLimit<FolderFacts>(
        place.path, drive, location, volumes,
        [place, picture] { return folderFacts(place, *picture); });
    if (facts.contradictsPicture)
        return std::nullopt;
    const std::optional<Bookmark::Saved> &saved = facts.saved;

    const std::optional<Bookmark::Resolution> resolved =
        saved ? Bookmark::resolve(*saved, *facts.atSavedPath) : std::nullopt;
    // Seen through another mount than saved, the data is made again.
    if (resolved && facts.atSavedPath->isDirectory
        && isOnDrive(*facts.atSavedPath, location.volumeID, volumes))
        return AccessState::ready(resolved->path, resolved->path,
                                  resolved->isStale || place.remount
                                      ? Bookmark::make(*facts.atSavedPath)
                                      : std::nullopt,
                                  folderOf(*facts.atSavedPath));
    // Whatever now stands at the old name is another folder.
    if (const std::optional<SeenPath> &renamed = facts.renamedInPlace;
        renamed && renamed->isDirectory && isOnDrive(*renamed, location.volumeID, volumes))
        return AccessState::ready(renamed->path, renamed->path, Bookmark::make(*renamed),
                                  folderOf(*renamed));
    // Every mount of the drive, listed only now that the folder is not simply where it was,
    // and once: a drive may have hundreds, each tried below.
    std::optional<DriveMounts> listedHere;
    const DriveMounts &mounts = listed
        ? *listed
        : listedHere.emplace(DriveMounts::of(location.volumeID, picture->entries(), volumes));
    const bool knowsItsMount = saved && saved->mount;
    const bool isDriveWhereItWas =
        knowsItsMount && mounts.hasMountAt(saved->mount->mountPoint, saved->mount->root);
    // Looked for elsewhere only once the drive is no longer mounted where it was: while it is,
    // its folder is where it was, whatever shows it at another mount of the drive. There, it
    // is decided as at its own mount point: the first mount that shows it is taken, else
    // what the first one tells.
    if (knowsItsMount && !isDriveWhereItWas && !place.remount) {
        std::optional<AccessState> first;
        for (const Remount &remount : Remount::of(*saved, mounts)) {
            std::optional<AccessState> access = folderAccessAt(
                place.through(remount), location, drive, picture, volumes, &mounts);
            if (!access)
                return std::nullopt;
            if (access->kind == AccessState::Kind::ready)
                return access;
            if (!first)
                first = std::move(access);
        }
        if (first)
            return first;
    }
    // The bookmark's folder is not at its path because a mount now covers it or a folder
    // above it, or one that did is gone: the folder the path shows is another one.
    const bool isHiddenByAMount =
        saved && !resolved && Bookmark::isSeenThroughAnotherMount(*saved, *facts.atSavedPath);
    const bool isPathHidden = facts.atPath.mount && mounts.hide(place.path, *facts.atPath.mount);
    // Walking the folder in its place would record the location's files as removed. Without
    // the mount it was seen through, only the mount table tells a cover.
    const bool isCovered = isHiddenByAMount || (!knowsItsMount && isPathHidden);
    if (!isCovered && facts.isFolderAt(place.path)
        && isOnDrive(facts.atPath, location.volumeID, volumes))
        return AccessState::ready(place.path, place.path, Bookmark::make(facts.atPath),
                                  folderOf(facts.atPath));
    if (isPathHidden || (isHiddenByAMount && isDriveWhereItWas))
        return AccessState::needsAccess(Hindrance::coveredByMount);
    // The mount the folder was seen through is gone, or nothing is at the path.
    if (isHiddenByAMount || facts.isNothingAt(place.path))
        return AccessState::needsAccess(Hindrance::notAtPath);
    return AccessState::needsAccess();
}

std::optional<AccessState> folderAccess(const history::LocationRecord &location,
                                        const platform::Volumes &volumes)
{
    const std::optional<DriveInfo> drive = DriveInfo::withVolumeID(
        location.volumeID, volumes, DriveInfo::LastSeen(location.path, location.volumeName));
    if (!drive)
        return AccessState::disconnected();
    return folderAccessAt(FolderPlace::of(location), location, *drive, volumes.picture(),
                          volumes);
}

} // namespace

AccessState accessState(const history::LocationRecord &location,
                        const platform::Volumes &volumes, bool onlyGivenPicture)
{
    const auto decide =
        location.kind == history::LocationKind::volume ? &wholeDriveAccess : &folderAccess;
    // The picture the volumes answer from first, then a fresh one each time it is contradicted.
    return platform::judgedOnFreshPictures(
               volumes.picture(), [&volumes] { return volumes.freshPicture(); },
               [&](const std::shared_ptr<const MountPicture> &picture) {
                   return decide(location, *volumes.withPicture(picture));
               },
               onlyGivenPicture ? 1 : platform::picturesBeforeGivingUp)
        .value_or(AccessState::undecided());
}

} // namespace tallyro::checking
