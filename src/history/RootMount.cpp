/*
 * Finds which mount a walk's root folder is on, so the walk can tell mount points among its
 * entries. It prefers the mount ID that statx reports. Otherwise it falls back to the mount points
 * that the mount table lists below the root's path, which /proc/self/fd gives. isMountPoint then
 * uses whichever of the two was found.
 */
#include "history/RootMount.h"

#include "platform/MountTable.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace tallyro::history {
namespace {

// Where the open folder is, as the mount table writes mount points; the kernel tells it
// without asking the file system.
QByteArray pathOf(int descriptor)
{
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(descriptor);
    // readlink writes no terminator and cuts a longer target. A result that fills all 4096 bytes
    // may be cut, so it gives empty.
    QByteArray path(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(link.constData(), path.data(), path.size());
    if (length <= 0 || length == path.size())
        return {};
    path.truncate(length);
    return path;
}

} // namespace

RootMount RootMount::of(int rootDescriptor)
{
    struct statx status {};
    // AT_STATX_DONT_SYNC spares a remote file system a round trip; the mount ID comes from the
    // kernel either way.
    if (::statx(rootDescriptor, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MNT_ID, &status)
        == 0) {
        // Where MountNumber::of gives no number, the mount table is read instead.
        if (const std::optional<platform::MountNumber> number =
                platform::MountNumber::of(status))
            return {number, {}};
    }
    return byMountTable(rootDescriptor);
}

RootMount RootMount::byMountTable(int rootDescriptor)
{
    RootMount mount;
    QByteArray root = pathOf(rootDescriptor);
    if (!root.startsWith('/'))
        return mount; // a folder deleted since it was opened holds no mounts
    // With the slash, "/mnt/ab" is never taken as below "/mnt/a", and the root's own mount (no
    // longer than root) is left out.
    if (!root.endsWith('/'))
        root.append('/');
    for (const platform::MountEntry &entry : *platform::MountTable::current()) {
        const QByteArray mountPoint = QFile::encodeName(entry.mountPoint);
        // Stored relative to the root: with root "/data/", the mount point "/data/x/y" is kept as
        // "x/y".
        if (mountPoint.size() > root.size() && mountPoint.startsWith(root))
            mount.mountPoints.insert(mountPoint.mid(root.size()));
    }
    return mount;
}

bool RootMount::isMountPoint(const struct statx &status, const QByteArray &folderPath,
                             const QByteArray &name) const
{
    // With an ID, an entry with a different mount number is a mount point. An entry whose status
    // gives no number is not.
    if (id) {
        const std::optional<platform::MountNumber> seen = platform::MountNumber::of(status);
        return seen && *seen != *id;
    }
    if (mountPoints.isEmpty())
        return false;
    // Built the way byMountTable stores them: folderPath "x" and name "y" give "x/y", and an entry
    // directly in the root is its name alone.
    return mountPoints.contains(folderPath.isEmpty() ? name : folderPath + '/' + name);
}

} // namespace tallyro::history
