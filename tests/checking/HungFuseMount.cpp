/*
 * Mounts a FUSE file system through mountFuseConnection and never reads its device, so calls into
 * it wait; the destructor detaches the mount before closing the descriptor.
 */
#include "HungFuseMount.h"

#include "FuseConnection.h"

#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

namespace tallyro::checking {

HungFuseMount::HungFuseMount(QString mountPoint) : mountPoint(std::move(mountPoint)) {}

HungFuseMount::~HungFuseMount()
{
    // Detached lazily, since calls into it may still be waiting.
    if (m_mounted)
        ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    if (m_device >= 0)
        ::close(m_device);
}

QString HungFuseMount::mount()
{
    const QString refused = mountFuseConnection(mountPoint, QStringLiteral("tallyrohung"), m_device);
    if (!refused.isEmpty())
        return refused;
    m_mounted = true;
    return {};
}

} // namespace tallyro::checking
