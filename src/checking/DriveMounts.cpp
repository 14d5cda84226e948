/*
 * Picks from a mount-table picture the entries that belong to one drive's answering volumes. It
 * then answers three questions from them: whether a mount is one of them, whether one sits at a
 * mount point, and whether a mount seen at a path hides the drive's folder there. of builds the
 * object, and the rest only read its entries.
 */
#include "checking/DriveMounts.h"

#include "checking/FolderPaths.h"
#include "platform/DrivePlace.h"
#include "platform/MountIdentity.h"
#include "platform/VolumeIdentifier.h"

#include <algorithm>

namespace tallyro::checking {

namespace {

using platform::DrivePlace;
using platform::isSameFileSystem;
using platform::isSameMount;
using platform::MountEntry;
using platform::MountNumber;
using platform::MountPlace;

// A mount of a whole file system or of a btrfs subvolume, not of a folder inside either.
bool showsRoot(const MountEntry &mount)
{
    // True for a whole file system (root "/") or for a btrfs subvolume's own root, where the
    // subvol option equals the mount's root; a folder bound from inside matches neither.
    return mount.root == QLatin1String("/") || mount.superOption(QLatin1String("subvol"))
        == mount.root;
}

// Whether `below`, mounted at or below `above`'s mount point, shows there the very folder
// that `above` shows: the same place seen twice (a bind of it onto itself, say).
bool showsWhatIsBelow(const MountEntry &above, const MountEntry &below)
{
    return isSameFileSystem(above, below)
        && DrivePlace::folderShownAt(below.mountPoint, MountPlace::of(above)) == below.root;
}

} // namespace

DriveMounts DriveMounts::of(const QString &volumeID, const std::vector<MountEntry> &table,
                            const platform::Volumes &volumes)
{
    std::vector<MountNumber> numbers;
    // Only volumes that have a mount number can be matched to table entries; the others add
    // nothing.
    for (const platform::Volume &volume : mountedWithIdentifier(volumeID, volumes)) {
        if (volume.mountNumber)
            numbers.push_back(*volume.mountNumber);
    }
    DriveMounts mounts;
    std::ranges::copy_if(table, std::back_inserter(mounts.m_entries),
                         [&numbers](const MountEntry &entry) {
                             return std::ranges::any_of(numbers, [&entry](MountNumber number) {
                                 return number.names(entry);
                             });
                         });
    return mounts;
}

bool DriveMounts::includes(const MountEntry &mount) const
{
    return std::ranges::any_of(m_entries, [&mount](const MountEntry &entry) {
        return isSameMount(entry, mount);
    });
}

bool DriveMounts::hide(const QString &path, const MountEntry &shown) const
{
    const bool isOwn = includes(shown);
    return std::ranges::any_of(m_entries, [&](const MountEntry &under) {
        if (isSameMount(under, shown) || !pathBelow(shown.mountPoint, under.mountPoint)
            || showsWhatIsBelow(under, shown))
            return false;
        // Reached for a drive mount at or above shown's point that shows another folder. A foreign
        // shown always hides; the drive's own mount hides only when it is stacked at the same
        // point, is a bound folder, or is mounted right at path. So a subvolume nested below
        // another of the same drive hides nothing.
        return !isOwn || under.mountPoint == shown.mountPoint || !showsRoot(shown)
            || shown.mountPoint == path;
    });
}

bool DriveMounts::hasMountAt(const QString &mountPoint,
                             const std::optional<QString> &root) const
{
    return std::ranges::any_of(m_entries, [&](const MountEntry &entry) {
        return root ? platform::MountPlace{mountPoint, *root}.isAt(entry)
                    : entry.mountPoint == mountPoint;
    });
}

} // namespace tallyro::checking
