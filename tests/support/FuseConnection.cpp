/*
 * Makes the mount point, opens a FUSE connection and mounts a file system served through it, with
 * the connection's descriptor passed in the mount options; a non-empty string tells which step
 * failed.
 */
#include "FuseConnection.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>

namespace tallyro {

QString mountFuseConnection(const QString &mountPoint, const QString &name, int &device)
{
    if (!QDir().mkpath(mountPoint))
        return QStringLiteral("can't make the mount point");
    // Set before any later failure, so the caller can close the descriptor even when the mount is
    // refused.
    device = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (device < 0)
        return QStringLiteral("/dev/fuse can't be opened: %1").arg(std::strerror(errno));
    const QByteArray options =
        QStringLiteral("fd=%1,rootmode=40000,user_id=0,group_id=0").arg(device).toLatin1();
    const QByteArray source = name.toLatin1();
    const QByteArray type = "fuse." + source;
    if (::mount(source.constData(), QFile::encodeName(mountPoint).constData(), type.constData(),
                MS_NOSUID | MS_NODEV, options.constData())
        != 0)
        return QStringLiteral("a FUSE file system can't be mounted here: %1")
            .arg(std::strerror(errno));
    return {};
}

} // namespace tallyro
