#include "checking/FollowOverlap.h"

#include "checking/LocationOverlap.h"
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
// may have been handed out again) and that location walked it no earlier than this one: its
// inventory is the folder's latest (it took the folder at its own path, as made anew), so
// taking it here would record its changes since again. Told from the store alone, so the
// outcome is the same whichever of the two is decided first; equal claims hold for neither.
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
            || other.lastCheckAt < location.lastCheckAt)
            return false;
        const std::optional<FolderIdentity> named = folderNamedBy(other.bookmark);
        return named
            && FolderIdentity::likeness(*named, *followed) == FolderIdentity::Likeness::same;
    });
}

// Where the path stands on the drive as the access found it: the drive's other mount shows
// it elsewhere.
QString shownPath(const QString &path, const AccessState &access)
{
    if (!access.remount)
        return path;
    return access.remount->pathOf(path).value_or(path);
}

} // namespace

bool isFollow(const history::LocationRecord &location, const AccessState &access)
{
    return location.kind == history::LocationKind::folder
        && access.kind == AccessState::Kind::ready
        && access.path != shownPath(location.path, access);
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
    // Judged where the drive is now, as where it was.
    for (history::LocationRecord &other : others) {
        if (other.volumeID == location.volumeID)
            other.path = shownPath(other.path, access);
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
