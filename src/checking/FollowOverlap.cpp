#include "checking/FollowOverlap.h"

#include "checking/LocationOverlap.h"
#include "checking/Remount.h"
#include "platform/Bookmark.h"
#include "platform/FolderIdentity.h"

#include <algorithm>

namespace tallyro::checking {

namespace {

using platform::Bookmark;
using platform::FolderIdentity;

std::optional<FolderIdentity> folderNamedBy(const std::optional<QByteArray> &bookmark)
{
    if (!bookmark)
        return std::nullopt;
    const std::optional<Bookmark::Saved> saved = Bookmark::read(*bookmark);
    if (!saved)
        return std::nullopt;
    return saved->folder();
}

// Whether another location's bookmark names the very folder the follow takes (a number alone
// may have been handed out again) and that location's latest check came after this one's:
// its inventory is the folder's latest (it took the folder at its own path, as made anew), so
// taking it here would record its changes since again. Told by the order the store committed
// the checks in, never by their times (a clock set back, or one time for both, would hand the
// folder to the wrong one or to neither), so the outcome is the same whichever of the two is
// decided first, and of two checked locations one always holds it.
bool isHeldByAnother(const history::LocationRecord &location, const AccessState &access,
                     const std::vector<history::LocationRecord> &others)
{
    // What the follow stores names the folder as seen now; else the folder the location's
    // own bookmark names was found.
    const std::optional<FolderIdentity> followed =
        folderNamedBy(access.refreshedBookmark ? access.refreshedBookmark : location.bookmark);
    if (!followed)
        return false;
    return std::ranges::any_of(others, [&](const history::LocationRecord &other) {
        if (other.removedAt || other.volumeID != location.volumeID
            || other.lastCheckOrder <= location.lastCheckOrder)
            return false;
        const std::optional<FolderIdentity> named = folderNamedBy(other.bookmark);
        return named
            && FolderIdentity::likeness(*named, *followed) == FolderIdentity::Likeness::same;
    });
}

// The mount of the drive the access found the folder through, as the data made of it names
// it; absent where no data was made.
std::optional<platform::MountPlace> mountFoundThrough(const AccessState &access)
{
    if (!access.refreshedBookmark)
        return std::nullopt;
    const std::optional<Bookmark::Saved> seen = Bookmark::read(*access.refreshedBookmark);
    return seen ? seen->mount : std::nullopt;
}

// Where the mount shows the location's folder as its bookmark saved it: a drive mounted at
// another path than saved shows there every location saved through its usual one. The
// stored path where the data names no mount or the mount doesn't show that folder.
QString pathThrough(const history::LocationRecord &record,
                    const std::optional<platform::MountPlace> &mount)
{
    const std::optional<Bookmark::Saved> saved =
        record.bookmark ? Bookmark::read(*record.bookmark) : std::nullopt;
    if (!mount || !saved || !saved->mount)
        return record.path;
    return Remount{*saved->mount, *mount}.pathOf(record.path).value_or(record.path);
}

} // namespace

bool isFollow(const history::LocationRecord &location, const AccessState &access)
{
    return location.kind == history::LocationKind::folder
        && access.kind == AccessState::Kind::ready
        && access.path != pathThrough(location, mountFoundThrough(access));
}

AccessState withoutOverlappingFollow(const history::LocationRecord &location, AccessState access,
                                     const std::vector<history::LocationRecord> &tracked)
{
    if (!isFollow(location, access))
        return access;
    std::vector<history::LocationRecord> others = tracked;
    std::erase_if(others, [&](const history::LocationRecord &other) {
        return other.id == location.id;
    });
    // Judged as the drive is mounted now.
    const std::optional<platform::MountPlace> mount = mountFoundThrough(access);
    for (history::LocationRecord &other : others) {
        if (other.volumeID == location.volumeID)
            other.path = pathThrough(other, mount);
    }
    // Told by the store alone: no drive needs to answer.
    if (isHeldByAnother(location, access, others))
        return AccessState::needsAccess(AccessState::Hindrance::notAtPath);
    const std::optional<LocationOverlap> overlap = LocationOverlap::lookUp(
        access.path, location.volumeID, location.caseSensitive, others);
    if (!overlap)
        return AccessState::undecided();
    if (overlap->kind != LocationOverlap::Kind::none)
        return AccessState::needsAccess(AccessState::Hindrance::notAtPath);
    return access;
}

} // namespace tallyro::checking
