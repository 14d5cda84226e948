#include "checking/FolderRenamedInPlace.h"

#include "checking/FolderPaths.h"
#include "checking/FruitlessListings.h"
#include "checking/InodeNumbers.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

#include <dirent.h>

namespace tallyro::checking {

namespace {

using platform::Bookmark;
using platform::FolderIdentity;
using platform::SeenPath;

// Whether the entry, as seen, is the saved folder, or has its numbers while the picture
// can't tell which mount it is seen through.
bool mayBeSavedFolder(const SeenPath &seen, const Bookmark::Saved &saved)
{
    if (!seen.isDirectory || FolderIdentity::isToldApartByDevice(saved.folder(), seen.folder)
        || FolderIdentity::likeness(saved.folder(), seen.folder)
            != FolderIdentity::Likeness::same)
        return false;
    if (seen.contradictsPicture)
        return true;
    return seen.mount && keepsInodeNumbers(*seen.mount)
        && saved.mount && saved.mount->isAt(*seen.mount);
}

// The saved folder under another name among the entries of its old parent, found by listing.
std::optional<SeenPath> listedBeside(const Bookmark::Saved &saved,
                                     const platform::MountPicture &picture)
{
    const QFileInfo old(saved.path);
    if (!saved.mount || !saved.birthTime || old.fileName().isEmpty())
        return std::nullopt;
    const QByteArray oldName = QFile::encodeName(old.fileName());
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(
        ::opendir(QFile::encodeName(old.path()).constData()), &::closedir);
    if (!listing)
        return std::nullopt;
    const bool tellsNumbers =
        listingTellsInodeNumbers(::dirfd(listing.get()), picture.entries());
    while (const dirent *entry = ::readdir(listing.get())) {
        // The entry's number is asked only where it is the entry's own: btrfs lists a
        // subvolume under its own identifier. The saved name shows another folder.
        const bool mayBeFolder = entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN;
        if (!mayBeFolder || entry->d_name == oldName || qstrcmp(entry->d_name, ".") == 0
            || qstrcmp(entry->d_name, "..") == 0
            || (tellsNumbers && entry->d_ino != saved.inode))
            continue;
        const QString path = joinedPath(old.path(), QFile::decodeName(entry->d_name));
        if (!mayBeSavedFolder(SeenPath::entryOf(::dirfd(listing.get()), entry->d_name, path,
                                                picture, SeenPath::Depth::listing),
                              saved))
            continue;
        // Asked whole only now, for its handle: a folder made in the clock tick the saved one
        // was deleted in may have its number and birth time.
        SeenPath seen = SeenPath::of(path, picture);
        if (mayBeSavedFolder(seen, saved))
            return seen;
    }
    return std::nullopt;
}

} // namespace

std::optional<SeenPath> FolderRenamedInPlace::find(const Bookmark::Saved &saved,
                                                   const platform::MountPicture &picture)
{
    // A folder that stays missing is not searched for again while its parent stays as it was.
    return FruitlessListings::shared().search(QFile::encodeName(QFileInfo(saved.path).path()),
                                              saved, picture.entries(),
                                              [&] { return listedBeside(saved, picture); });
}

} // namespace tallyro::checking
