#include "platform/SeenPath.h"

#include "platform/MountIdentity.h"
#include "platform/MountTable.h"

#include <QFile>
#include <QSet>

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

// Whether the mount's file system gives its files the device numbers mountinfo names: btrfs
// and bcachefs give each subvolume its own, and overlay may give a file its layer's.
bool reportsItsDevice(const MountEntry &mount)
{
    static const auto *const ownDevices = new QSet<QString>{
        QStringLiteral("btrfs"), QStringLiteral("bcachefs"), QStringLiteral("overlay")};
    return !ownDevices->contains(mount.fileSystemType);
}

// What the entry `name` of the folder `parent` shows.
SeenPath seen(int parent, const char *name, int flags, const QString &path,
              const MountPicture &picture, SeenPath::Depth depth)
{
    SeenPath seen;
    seen.path = path;
    struct statx status {};
    seen.error = FolderIdentity::ask(parent, name, flags, status);
    if (seen.error != 0)
        return seen;
    seen.isDirectory = S_ISDIR(status.stx_mode);
    const std::optional<MountNumber> number = MountNumber::of(status);
    if (number && picture.isKernels()) {
        seen.mount = picture.withNumber(*number);
        const bool isOtherDevice = seen.mount && reportsItsDevice(*seen.mount)
            && !isOfDevice(*seen.mount, makedev(status.stx_dev_major, status.stx_dev_minor));
        if (!seen.mount || isOtherDevice || !isAboveOrAt(seen.mount->mountPoint, path)) {
            seen.mount.reset();
            seen.contradictsPicture = true;
        }
    }
    QByteArray handle = depth == SeenPath::Depth::whole ? FolderIdentity::handleOf(parent, name, flags) : QByteArray();
    seen.folder = FolderIdentity::of(status, std::move(handle));
    return seen;
}

} // namespace

bool SeenPath::isNoFolder() const
{
    return error == ENOENT || error == ENOTDIR || (exists() && !isDirectory);
}

SeenPath SeenPath::of(const QString &path, const MountPicture &picture)
{
    return seen(AT_FDCWD, QFile::encodeName(path).constData(), 0, path, picture, Depth::whole);
}

SeenPath SeenPath::entryOf(int parent, const QByteArray &name, const QString &path,
                           const MountPicture &picture, Depth depth)
{
    return seen(parent, name.constData(), AT_SYMLINK_NOFOLLOW, path, picture, depth);
}

} // namespace tallyro::platform
