#include "platform/SeenPath.h"

#include "platform/MountTable.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tallyro::platform {

namespace {

// Whether the mount point is where the path implies: at the path or above it, as written or,
// for a path through a symbolic link, as it really leads.
bool isAboveOrAt(const QString &mountPoint, const QString &path)
{
    if (MountTable::isAtOrBelow(path, mountPoint))
        return true;
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(QFile::encodeName(path).constData(), nullptr), &std::free);
    return real && MountTable::isAtOrBelow(QFile::decodeName(real.get()), mountPoint);
}

} // namespace

bool SeenPath::isNoFolder() const
{
    return error == ENOENT || error == ENOTDIR || (exists() && !isDirectory);
}

SeenPath SeenPath::of(const QString &path, const MountPicture &picture)
{
    SeenPath seen;
    seen.path = path;
    struct statx status {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_STATX_DONT_SYNC,
                STATX_TYPE | STATX_INO | STATX_MNT_ID, &status)
        != 0) {
        seen.error = errno;
        return seen;
    }
    seen.isDirectory = S_ISDIR(status.stx_mode);
    seen.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    seen.inode = status.stx_ino;
    if (!(status.stx_mask & STATX_MNT_ID) || !picture.isKernels())
        return seen;
    seen.mount = picture.withId(status.stx_mnt_id);
    if (!seen.mount || !isAboveOrAt(seen.mount->mountPoint, path)) {
        seen.mount.reset();
        seen.contradictsPicture = true;
    }
    return seen;
}

} // namespace tallyro::platform
