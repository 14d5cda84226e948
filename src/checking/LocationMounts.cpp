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

bool sameDevice(const MountEntry &one, const MountEntry &other)
{
    return one.deviceMajor == other.deviceMajor && one.deviceMinor == other.deviceMinor;
}

// The folders whose mounts at and above them show the location.
std::vector<QString> foldersShowing(const history::LocationRecord &record)
{
    std::vector<QString> folders{record.path};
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
                                  const platform::MountPicture &picture)
{
    const std::vector<MountEntry> &entries = picture.entries();
    if (record.status != history::LocationStatus::active)
        return LocationMounts(entries);
    const std::vector<QString> folders = foldersShowing(record);
    const std::optional<MountEntry> shown =
        MountTable::holding(entries, record.path, std::nullopt);
    std::vector<MountEntry> own;
    for (const MountEntry &entry : entries) {
        const bool isAtOrAbove = std::ranges::any_of(folders, [&](const QString &folder) {
            return MountTable::isAtOrBelow(folder, entry.mountPoint);
        });
        const bool showsAsMuchOfTheDrive = shown && sameDevice(entry, *shown)
            && MountTable::isAtOrBelow(shown->root, entry.root);
        if (isAtOrAbove || showsAsMuchOfTheDrive)
            own.push_back(entry);
    }
    return LocationMounts(std::move(own));
}

} // namespace tallyro::checking
