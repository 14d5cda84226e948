#include "checking/ChosenFolder.h"

#include "checking/DriveMounts.h"
#include "checking/FileSystemFolder.h"
#include "platform/Bookmark.h"
#include "platform/FreshPictures.h"
#include "platform/MountPicture.h"
#include "platform/MountTable.h"
#include "platform/SeenPath.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace tallyro::checking {

namespace {

using platform::MountEntry;
using platform::MountPicture;
using platform::SeenPath;

// A path as one picture of the mounts shows it, and where it really leads.
struct Look {
    SeenPath seen;
    // Empty when it leads nowhere.
    QString realPath;
};

// Absent when the path's file system did not answer in time.
std::optional<Look> lookedAt(const QString &path,
                             const std::shared_ptr<const MountPicture> &picture,
                             const platform::Volumes &volumes)
{
    return volumes.answerWithinLimit<Look>(path, [path, picture] {
        // Led through first: a mount made after it shows in what the path is seen through.
        const std::unique_ptr<char, decltype(&std::free)> real(
            ::realpath(QFile::encodeName(path).constData(), nullptr), &std::free);
        const QString realPath = real ? QFile::decodeName(real.get()) : QString();
        return Look{SeenPath::of(path, *picture), realPath};
    });
}

bool contradicts(const std::optional<Look> &look)
{
    return look && look->seen.contradictsPicture;
}

std::optional<platform::Bookmark::MountPlace> savedMountOf(const history::LocationRecord &location)
{
    if (!location.bookmark)
        return std::nullopt;
    const std::optional<platform::Bookmark::Saved> saved =
        platform::Bookmark::read(*location.bookmark);
    return saved ? saved->mount : std::nullopt;
}

enum class Cover { cover, notCover, pictureStale };

Cover coverVerdict(const Look &chosen, const Look &atLocation,
                   const platform::Bookmark::MountPlace &savedMount,
                   const history::LocationRecord &location, const MountPicture &picture,
                   const platform::Volumes &volumes)
{
    // Nothing shows at the location's path, or where the kernel doesn't tell the mount.
    if (!atLocation.seen.isDirectory || !atLocation.seen.mount || !chosen.seen.mount)
        return Cover::notCover;
    const std::optional<FileSystemFolder> shown =
        FileSystemFolder::shownBy(*atLocation.seen.mount, atLocation.realPath);
    if (!shown)
        return Cover::pictureStale; // a folder above the mount point renamed since
    bool isSavedMountThere = false;
    const DriveMounts driveMounts = DriveMounts::of(location.volumeID, picture.entries(), volumes);
    for (const MountEntry &mount : driveMounts.entries()) {
        if (!savedMount.isAt(mount))
            continue;
        // The location's own folder, seen through a mount of it onto itself, say.
        if (FileSystemFolder::shownBy(mount, atLocation.realPath) == shown)
            return Cover::notCover;
        isSavedMountThere = true;
    }
    if (!isSavedMountThere)
        return Cover::notCover;
    return FileSystemFolder::shownBy(*chosen.seen.mount, chosen.realPath) == shown
        ? Cover::cover
        : Cover::notCover;
}

// The mounts of the picture at or above any of the paths.
std::vector<MountEntry> mountsOver(const MountPicture &picture, const std::vector<QString> &paths)
{
    std::vector<MountEntry> over;
    for (const MountEntry &mount : picture.entries()) {
        const auto isOver = [&](const QString &path) {
            return !path.isEmpty() && platform::MountTable::isAtOrBelow(path, mount.mountPoint);
        };
        if (std::ranges::any_of(paths, isOver))
            over.push_back(mount);
    }
    return over;
}

// Whether no mount came or went at or above the paths looked at since the picture was taken.
bool isStillTrue(const MountPicture &picture, const MountPicture &now,
                 const std::vector<const Look *> &looks)
{
    std::vector<QString> paths;
    for (const Look *look : looks) {
        if (look)
            paths.insert(paths.end(), {look->seen.path, look->realPath});
    }
    return mountsOver(picture, paths) == mountsOver(now, paths);
}

// Refused as its drive not answering: the drive the look-up found, or named as the look-up
// named the silent one, else as the location's.
ChosenFolder silent(DriveLookup drive, const history::LocationRecord &location)
{
    QString name = drive.drive ? drive.drive->name : drive.silentDriveName;
    if (name.isEmpty())
        name = location.volumeName;
    return {ChosenFolder::Verdict::folder,
            DriveLookup{std::nullopt, DriveLookup::Refusal::notAnswering, std::move(name)},
            std::nullopt};
}

} // namespace

ChosenFolder ChosenFolder::judge(const QString &chosen, const history::LocationRecord &location,
                                 const platform::Volumes &volumes,
                                 const std::function<void()> &beforeBookmark)
{
    const std::optional<platform::Bookmark::MountPlace> savedMount = savedMountOf(location);
    // What the last attempt came to, while none could be judged.
    ChosenFolder unjudged;
    // Mounts made while a choice is judged make a picture stale; a few fresh ones settle it.
    for (int attempt = 0; attempt < platform::picturesBeforeGivingUp; ++attempt) {
        const std::shared_ptr<const MountPicture> picture = volumes.freshPicture();
        const std::shared_ptr<const platform::Volumes> pictured = volumes.withPicture(picture);
        DriveLookup drive = DriveLookup::of(chosen, *pictured, location.volumeName);
        const std::optional<Look> atChoice = lookedAt(chosen, picture, *pictured);
        if (!atChoice)
            return silent(std::move(drive), location);
        // Only a location whose bookmark names its mount can be told covered.
        std::optional<Look> atLocation;
        if (savedMount) {
            atLocation = lookedAt(location.path, picture, *pictured);
            if (!atLocation)
                return silent(DriveLookup{}, location);
        }
        if (contradicts(atChoice) || contradicts(atLocation)) {
            unjudged = {};
            continue;
        }
        // Silent to the look-up while the folder answered: a mount it asked may have gone
        // meanwhile. Told silent only when it stays so.
        if (drive.refusal == DriveLookup::Refusal::notAnswering && !drive.drive) {
            unjudged = silent(std::move(drive), location);
            continue;
        }
        const Cover cover = atLocation
            ? coverVerdict(*atChoice, *atLocation, *savedMount, location, *picture, *pictured)
            : Cover::notCover;
        if (cover == Cover::pictureStale
            || !isStillTrue(*picture, *volumes.freshPicture(),
                            {&*atChoice, atLocation ? &*atLocation : nullptr})) {
            unjudged = {};
            continue;
        }
        if (cover == Cover::cover)
            return {Verdict::cover, std::move(drive), std::nullopt};
        if (beforeBookmark)
            beforeBookmark();
        return {Verdict::folder, std::move(drive), platform::Bookmark::make(atChoice->seen)};
    }
    return unjudged;
}

} // namespace tallyro::checking
