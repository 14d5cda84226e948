#include "HungFuseMount.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tallyro::checking {

HungFuseMount::HungFuseMount(QString mountPoint) : mountPoint(std::move(mountPoint)) {}

HungFuseMount::~HungFuseMount()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    if (m_device >= 0)
        ::close(m_device);
}

QString HungFuseMount::mount()
{
    if (!QDir().mkpath(mountPoint))
        return QStringLiteral("can't make the mount point");
    m_device = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (m_device < 0)
        return QStringLiteral("/dev/fuse can't be opened: %1").arg(std::strerror(errno));
    const QByteArray options =
        QStringLiteral("fd=%1,rootmode=40000,user_id=0,group_id=0").arg(m_device).toLatin1();
    if (::mount("tallyro-hung", QFile::encodeName(mountPoint).constData(), "fuse.tallyrohung",
                MS_NOSUID | MS_NODEV, options.constData())
        != 0)
        return QStringLiteral("a FUSE file system can't be mounted here: %1")
            .arg(std::strerror(errno));
    m_mounted = true;
    return {};
}

} // namespace tallyro::checking
