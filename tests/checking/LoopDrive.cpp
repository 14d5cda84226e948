/*
 * Drives the system tools that build a loop-mounted file system for tests. create makes a sparse
 * image with truncate and formats it with mkfs. mountAt attaches the image to a free loop device
 * with losetup and mounts that device. Devices are recorded in m_devices and detached only in the
 * destructor, so each later mount takes a new device number. m_mounted and m_mountedAt remember
 * the last mount for unmount and for the destructor.
 */
#include "LoopDrive.h"

#include "SystemTool.h"

#include <QDir>

#include <unistd.h>

namespace tallyro::checking {

LoopDrive::LoopDrive(const QString &folder) : LoopDrive(folder, Format{}) {}

LoopDrive::LoopDrive(const QString &folder, Format format)
    : mountPoint(folder + QStringLiteral("/mnt")),
      image(folder + QStringLiteral("/disk.img")),
      m_format(std::move(format))
{
}

LoopDrive::~LoopDrive()
{
    // The last mount is undone before any device is detached.
    if (m_mounted)
        unmount();
    // Every device a mount took is detached here, including those of earlier mounts already
    // undone; failures are ignored.
    for (const QString &device : m_devices)
        runSystemTool(QStringLiteral("losetup"), {QStringLiteral("-d"), device});
}

QString LoopDrive::makeAndMount()
{
    // Checked first, so a machine without root skips before any file is made.
    if (::geteuid() != 0)
        return QStringLiteral("loop-mounting an image needs root");
    if (!create())
        return QStringLiteral("could not make an %1 image (truncate and mkfs.%1 needed)")
            .arg(m_format.fileSystem);
    if (!mount())
        return QStringLiteral("mounting a loop device was refused here");
    return {};
}

bool LoopDrive::create()
{
    const bool isExt4 = m_format.fileSystem == QLatin1String("ext4");
    const bool isNtfs = m_format.fileSystem == QLatin1String("ntfs");
    const bool isExfat = m_format.fileSystem == QLatin1String("exfat");
    // mkfs.exfat has no quiet option.
    QStringList options = isExfat ? QStringList() : QStringList{QStringLiteral("-q")};
    if (isExt4)
        options << QStringLiteral("-m") << QString::number(m_format.reservedPercent);
    if (isExt4 && m_format.smallInodes)
        options << QStringLiteral("-I") << QStringLiteral("128");
    // Quick, and onto a file rather than a device.
    if (isNtfs)
        options << QStringLiteral("-Q") << QStringLiteral("-F");
    if (!m_format.label.isEmpty())
        options << QStringLiteral("-L") << m_format.label.left(isExt4 ? 16 : 12);
    if (m_format.clearUuid)
        options << QStringLiteral("-U") << QStringLiteral("clear");
    // xfs makes no file system below 300 MB, btrfs none below about 110 MB; the image is
    // sparse.
    const QString size =
        isExt4 || isNtfs || isExfat ? QStringLiteral("16M") : QStringLiteral("320M");
    // mkfs.ntfs draws the serial number from the time in seconds: images made within one
    // second would be clones of one drive.
    return QDir().mkdir(mountPoint)
        && runSystemTool(QStringLiteral("truncate"), {QStringLiteral("-s"), size, image})
        && runSystemTool(QStringLiteral("mkfs.") + m_format.fileSystem, options << image)
        && (!isNtfs
            || runSystemTool(QStringLiteral("ntfslabel"),
                             {QStringLiteral("--new-serial"), image}));
}

bool LoopDrive::mount()
{
    return mountAt(mountPoint);
}

bool LoopDrive::mountAt(const QString &at)
{
    // -f takes the first free device and --show prints its name, which becomes the result. The
    // image is attached from m_attached, which attachFrom may point at a share.
    const std::optional<QString> device = runSystemTool(
        QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), m_attached});
    if (!device || !QDir().mkpath(at))
        return false;
    // Recorded before mounting, so the destructor detaches it even if the mount below fails.
    m_devices.append(*device);
    const auto mountAs = [&](const QStringList &type) {
        return runSystemTool(QStringLiteral("mount"), QStringList{*device, at} << type)
            .has_value();
    };
    const QString &fileSystem = m_format.fileSystem;
    // ntfs goes through ntfs-3g, exfat tries the kernel driver before exfat-fuse, and every other
    // type is left for mount to detect.
    if (fileSystem == QLatin1String("ntfs"))
        m_mounted = mountAs({QStringLiteral("-t"), QStringLiteral("ntfs-3g")});
    else if (fileSystem == QLatin1String("exfat"))
        m_mounted = mountAs({QStringLiteral("-t"), QStringLiteral("exfat")})
            || mountAs({QStringLiteral("-t"), QStringLiteral("exfat-fuse")});
    else
        m_mounted = mountAs({});
    // Kept even after a failed mount, so the next unmount targets this folder.
    m_mountedAt = at;
    return m_mounted;
}

bool LoopDrive::remakeOnSameDevice(const QString &label)
{
    // Refused while mounted, and when no device was ever attached, because then there is nothing
    // to remake.
    if (m_mounted || m_devices.isEmpty())
        return false;
    // The last mount's device, so the new file system lands where the old one was.
    const QString &device = m_devices.last();
    // -F makes mkfs.ext4 go ahead on this device without asking.
    if (!runSystemTool(QStringLiteral("mkfs.ext4"),
                       {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-L"), label,
                        device}))
        return false;
    // Always mounted at mountPoint, wherever the last mount was.
    m_mounted = runSystemTool(QStringLiteral("mount"), {device, mountPoint}).has_value();
    m_mountedAt = mountPoint;
    return m_mounted;
}

bool LoopDrive::unmount()
{
    // A failed umount leaves m_mounted true, so the destructor tries again.
    m_mounted = !runSystemTool(QStringLiteral("umount"), {m_mountedAt});
    return !m_mounted;
}

} // namespace tallyro::checking
