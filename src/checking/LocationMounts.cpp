/*
 * Picks the mounts of a picture that a location's access decision rests on, so that two pictures
 * can be compared by those mounts alone. For a ready location, foldersAsked gathers the folders
 * the decision looked at. Each entry whose mount point is at or above one of them is kept, and so
 * is each entry of the found mount's file system whose root is at or above that mount's root. Any
 * other outcome keeps the whole picture.
 */
#include "checking/LocationMounts.h"

#include "platform/Bookmark.h"
#include "platform/MountTable.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tallyro::checking {

namespace {

using platform::MountEntry;
using platform::MountTable;

// The folders whose mounts at and above them the decision rests on: those it asked and the
// one it found.
std::vector<QString> foldersAsked(const history::LocationRecord &record,
                                  const AccessState &access)
{
    // Paths may repeat, for example when the record's path is the one found; a repeat only repeats
    // a test in any_of and never adds an entry twice.
    std::vector<QString> folders{record.path, access.path, access.scanPath};
    // The bookmark is read only when the record has one; one that reads as absent adds no folder.
    const std::optional<platform::Bookmark::Saved> saved =
        record.bookmark ? platform::Bookmark::read(*record.bookmark) : std::nullopt;
    if (saved) {
        folders.push_back(saved->path);
        if (saved->mount)
            folders.push_back(saved->mount->mountPoint);
    }
    return folders;
}

} // namespace

LocationMounts::LocationMounts(std::vector<MountEntry> entries) : m_entries(std::move(entries))
{
}

LocationMounts LocationMounts::of(const history::LocationRecord &record,
                                  const AccessState &access,
                                  const platform::MountPicture &picture)
{
    const std::vector<MountEntry> &entries = picture.entries();
    // A location not found may be shown by any mount now, so every entry counts.
    if (access.kind != AccessState::Kind::ready)
        return LocationMounts(entries);
    const std::vector<QString> folders = foldersAsked(record, access);
    // The mount the folder was found through.
    const std::optional<MountEntry> shown = MountTable::holding(
        entries, access.scanPath,
        access.folder ? std::optional(access.folder->device) : std::nullopt);
    // Entries are kept in picture order, each at most once, so equal pictures give equal lists.
    std::vector<MountEntry> own;
    for (const MountEntry &entry : entries) {
        const bool isAtOrAbove = std::ranges::any_of(folders, [&](const QString &folder) {
            return MountTable::isAtOrBelow(folder, entry.mountPoint);
        });
        // When no mount holds the scan path, `shown` is absent and only the at-or-above test keeps
        // entries.
        const bool showsAsMuchOfTheDrive = shown && platform::isSameFileSystem(entry, *shown)
            && MountTable::isAtOrBelow(shown->root, entry.root);
        if (isAtOrAbove || showsAsMuchOfTheDrive)
            own.push_back(entry);
    }
    return LocationMounts(std::move(own));
}

} // namespace tallyro::checking
