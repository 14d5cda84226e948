/*
 * Reads a folder's device number, inode number and, where available, birth time with statx, by
 * open descriptor or by path. isSeenAs compares a noted folder with one read afresh, skipping only
 * what the note lacks.
 */
#include "history/NotedFolder.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tallyro::history {
namespace {

std::optional<NotedFolder> statusOf(int directory, const char *path, int flags)
{
    struct statx status {};
    if (::statx(directory, path, flags, STATX_TYPE | STATX_INO | STATX_BTIME, &status) != 0)
        return std::nullopt;
    if (!S_ISDIR(status.stx_mode)) {
        // statx succeeded, so errno holds nothing about this; it is set here so callers learn why
        // nothing came back.
        errno = ENOTDIR;
        return std::nullopt;
    }
    NotedFolder folder;
    folder.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    folder.inode = status.stx_ino;
    // The mask tells whether the file system filled in the birth time; without STATX_BTIME, the
    // field is left unread.
    if (status.stx_mask & STATX_BTIME)
        folder.birth = NotedFolder::BirthTime{status.stx_btime.tv_sec, status.stx_btime.tv_nsec};
    return folder;
}

} // namespace

std::optional<NotedFolder> NotedFolder::of(int descriptor)
{
    return statusOf(descriptor, "", AT_EMPTY_PATH);
}

std::optional<NotedFolder> NotedFolder::at(const QByteArray &path)
{
    return statusOf(AT_FDCWD, path.constData(), 0);
}

std::optional<FileIdentity> NotedFolder::identity() const
{
    if (!device)
        return std::nullopt;
    return FileIdentity{*device, inode};
}

// A noted birth time must equal the seen one, so a folder read now without a birth time does not
// match a note that has one.
bool NotedFolder::isSeenAs(const NotedFolder &seen) const
{
    return inode == seen.inode && (!device || device == seen.device)
        && (!birth || birth == seen.birth);
}

} // namespace tallyro::history
