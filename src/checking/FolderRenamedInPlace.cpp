#include "checking/FolderRenamedInPlace.h"

#include "checking/FolderPaths.h"
#include "checking/FruitlessListings.h"
#include "checking/InodeNumbers.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tallyro::checking {

namespace {

using platform::Bookmark;
using platform::MountEntry;

// Whether the entry `name` of the listed folder is the saved folder.
bool isSavedFolder(int listed, const char *name, const Bookmark::Saved &saved,
                   const std::vector<MountEntry> &table)
{
    struct statx status {};
    if (::statx(listed, name, AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC,
                STATX_TYPE | STATX_INO | STATX_MNT_ID, &status)
            != 0
        || !S_ISDIR(status.stx_mode) || status.stx_ino != saved.inode
        || makedev(status.stx_dev_major, status.stx_dev_minor) != saved.device
        || !(status.stx_mask & STATX_MNT_ID))
        return false;
    const auto mount = std::find_if(table.begin(), table.end(), [&](const MountEntry &entry) {
        return std::uint64_t(entry.mountId) == status.stx_mnt_id;
    });
    return mount != table.end() && keepsInodeNumbers(*mount)
           && Bookmark::MountPlace{mount->mountPoint, mount->root} == saved.mount;
}

// The saved folder under another name among the entries of its old parent, found by listing.
std::optional<Bookmark::Resolution> listedBeside(const Bookmark::Saved &saved,
                                                 const std::vector<MountEntry> &table)
{
    const QFileInfo old(saved.path);
    if (!saved.mount || old.fileName().isEmpty())
        return std::nullopt;
    const QByteArray oldName = QFile::encodeName(old.fileName());
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(
        ::opendir(QFile::encodeName(old.path()).constData()), &::closedir);
    if (!listing)
        return std::nullopt;
    const bool tellsNumbers = listingTellsInodeNumbers(::dirfd(listing.get()), table);
    while (const dirent *entry = ::readdir(listing.get())) {
        // The entry's number is asked only where it is the entry's own: btrfs lists a
        // subvolume under its own identifier. The saved name shows another folder.
        const bool mayBeFolder = entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN;
        if (!mayBeFolder || entry->d_name == oldName || qstrcmp(entry->d_name, ".") == 0
            || qstrcmp(entry->d_name, "..") == 0 || (tellsNumbers && entry->d_ino != saved.inode))
            continue;
        if (isSavedFolder(::dirfd(listing.get()), entry->d_name, saved, table))
            return Bookmark::Resolution{
                joinedPath(old.path(), QFile::decodeName(entry->d_name)), true};
    }
    return std::nullopt;
}

} // namespace

std::optional<Bookmark::Resolution>
FolderRenamedInPlace::find(const Bookmark::Saved &saved, const std::vector<MountEntry> &table)
{
    // A folder that stays missing is not searched for again while its parent stays as it was.
    return FruitlessListings::shared().search(QFile::encodeName(QFileInfo(saved.path).path()),
                                              saved, table,
                                              [&] { return listedBeside(saved, table); });
}

} // namespace tallyro::checking
