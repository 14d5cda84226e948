/*
 * Tells from the mount table how far inode numbers can be trusted: whether a file system keeps
 * them, and whether a listing of an open folder reports each entry's own number.
 */
#include "checking/InodeNumbers.h"

#include "platform/FolderIdentity.h"
#include "platform/MountIdentity.h"

#include <QSet>

#include <algorithm>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>

namespace tallyro::checking {

bool keepsInodeNumbers(const platform::MountEntry &mount)
{
    return platform::FolderIdentity::numbersOf(mount.fileSystemType)
        == platform::FolderIdentity::InodeNumbers::kept;
}

bool listingTellsInodeNumbers(int folder, const std::vector<platform::MountEntry> &table)
{
    static const auto *const telling = new QSet<QString>{
        QStringLiteral("ext2"), QStringLiteral("ext3"), QStringLiteral("ext4"),
        QStringLiteral("tmpfs"), QStringLiteral("xfs")};
    struct statx status {};
    // The folder's mount number comes from statx on the open descriptor itself; a failing call, or
    // a mount the table doesn't name, answers false.
    if (::statx(folder, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MNT_ID, &status) != 0)
        return false;
    const std::optional<platform::MountNumber> number = platform::MountNumber::of(status);
    const auto mount = std::ranges::find_if(table, [&](const platform::MountEntry &entry) {
        return number && number->names(entry);
    });
    return mount != table.end() && telling->contains(mount->fileSystemType);
}

} // namespace tallyro::checking
