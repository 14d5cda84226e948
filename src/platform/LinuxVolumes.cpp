#include "platform/LinuxVolumes.h"

#include "platform/MountTable.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <limits>

namespace tallyro::platform {

namespace {

// Shares reached over a network; never counted as drives of this machine.
const QSet<QString> &networkFileSystems()
{
    static const QSet<QString> types{
        QStringLiteral("9p"),          QStringLiteral("afs"),
        QStringLiteral("ceph"),        QStringLiteral("cifs"),
        QStringLiteral("davfs"),       QStringLiteral("fuse.davfs2"),
        QStringLiteral("fuse.gvfsd-fuse"), QStringLiteral("fuse.rclone"),
        QStringLiteral("fuse.s3fs"),   QStringLiteral("fuse.sshfs"),
        QStringLiteral("glusterfs"),   QStringLiteral("lustre"),
        QStringLiteral("ncpfs"),       QStringLiteral("nfs"),
        QStringLiteral("nfs4"),        QStringLiteral("smb3"),
        QStringLiteral("smbfs"),
    };
    return types;
}

// Kernel interfaces, memory-backed and layered file systems: nothing on them is the user's
// lasting storage, so none is offered as a drive.
const QSet<QString> &pseudoFileSystems()
{
    static const QSet<QString> types{
        QStringLiteral("autofs"),     QStringLiteral("binfmt_misc"), QStringLiteral("bpf"),
        QStringLiteral("cgroup"),     QStringLiteral("cgroup2"),     QStringLiteral("configfs"),
        QStringLiteral("debugfs"),    QStringLiteral("devpts"),      QStringLiteral("devtmpfs"),
        QStringLiteral("efivarfs"),   QStringLiteral("fuse.lxcfs"),  QStringLiteral("fuse.portal"),
        QStringLiteral("fusectl"),    QStringLiteral("hugetlbfs"),   QStringLiteral("mqueue"),
        QStringLiteral("nsfs"),       QStringLiteral("overlay"),     QStringLiteral("proc"),
        QStringLiteral("pstore"),     QStringLiteral("ramfs"),       QStringLiteral("rpc_pipefs"),
        QStringLiteral("securityfs"), QStringLiteral("selinuxfs"),   QStringLiteral("squashfs"),
        QStringLiteral("sysfs"),      QStringLiteral("tmpfs"),       QStringLiteral("tracefs"),
    };
    return types;
}

const QSet<QString> &caseInsensitiveFileSystems()
{
    static const QSet<QString> types{QStringLiteral("exfat"), QStringLiteral("msdos"),
                                     QStringLiteral("vfat")};
    return types;
}

bool isAtOrBelow(const QString &path, QLatin1String folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// System mounts the user does not browse; removable media under /run/media are theirs.
bool isSystemPlace(const QString &mountPoint)
{
    if (isAtOrBelow(mountPoint, QLatin1String("/run/media")))
        return false;
    for (const char *folder : {"/boot", "/dev", "/proc", "/run", "/snap", "/sys"}) {
        if (isAtOrBelow(mountPoint, QLatin1String(folder)))
            return true;
    }
    return false;
}

std::int64_t bytesOf(std::uint64_t blocks, std::uint64_t blockSize)
{
    std::uint64_t bytes = 0;
    if (__builtin_mul_overflow(blocks, blockSize, &bytes)
        || bytes > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(bytes);
}

std::optional<LinuxVolumes::Space> spaceOf(const QString &mountPoint)
{
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(mountPoint).constData(), &status) != 0)
        return std::nullopt;
    return LinuxVolumes::Space{bytesOf(status.f_blocks, status.f_frsize),
                               bytesOf(status.f_bavail, status.f_frsize)};
}

// The birth time of the file system's root folder, which mkfs made with the volume.
std::optional<QDateTime> creationTimeOf(const QString &mountPoint)
{
    struct statx status {};
    if (::statx(AT_FDCWD, QFile::encodeName(mountPoint).constData(), AT_STATX_DONT_SYNC,
                STATX_BTIME, &status)
            != 0
        || !(status.stx_mask & STATX_BTIME))
        return std::nullopt;
    const qint64 milliseconds =
        qint64(status.stx_btime.tv_sec) * 1000 + status.stx_btime.tv_nsec / 1'000'000;
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

std::optional<LinuxVolumes::Place> placeOf(const QString &path)
{
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    struct stat status {};
    if (canonicalPath.isEmpty()
        || ::stat(QFile::encodeName(canonicalPath).constData(), &status) != 0)
        return std::nullopt;
    return LinuxVolumes::Place{canonicalPath, status.st_dev, S_ISDIR(status.st_mode)};
}

} // namespace

LinuxVolumes::Sources LinuxVolumes::Sources::system()
{
    const auto blockDevice = [](const MountEntry &entry) { return BlockDevice::of(entry); };
    return Sources{&MountTable::readCurrent, blockDevice, &spaceOf, &creationTimeOf, &placeOf};
}

LinuxVolumes::LinuxVolumes(Sources sources) : m_sources(std::move(sources)) {}

std::vector<Volume> LinuxVolumes::mounted() const
{
    std::vector<Volume> volumes;
    for (const MountEntry &entry : MountTable::parse(m_sources.mountInfo()))
        volumes.push_back(volumeOf(entry));
    return volumes;
}

std::optional<Volume> LinuxVolumes::holding(const QString &path) const
{
    const std::optional<Place> place = m_sources.place(path);
    if (!place)
        return std::nullopt;
    const std::optional<MountEntry> entry = MountTable::holding(
        MountTable::parse(m_sources.mountInfo()), place->canonicalPath, place->device);
    if (!entry)
        return std::nullopt;
    return volumeOf(*entry);
}

Volume LinuxVolumes::volumeOf(const MountEntry &entry) const
{
    const QString &type = entry.fileSystemType;
    Volume volume;
    volume.mountPath = entry.mountPoint;
    volume.isHidden = isSystemPlace(entry.mountPoint);
    volume.isLocal = !networkFileSystems().contains(type);
    volume.isBrowsable = !pseudoFileSystems().contains(type);
    volume.isRootFileSystem = entry.mountPoint == QLatin1String("/");
    volume.isReadOnly = entry.isReadOnly();
    volume.supportsCaseSensitiveNames = !caseInsensitiveFileSystems().contains(type);

    const BlockDevice device = m_sources.blockDevice(entry);
    volume.uuid = device.uuid;
    volume.name = device.label;
    volume.isRemovable = device.removable;
    if (device.removable)
        volume.isInternal = !*device.removable && !device.external;
    // A volume without a UUID or a name can never be a drive; asking it for more would
    // only risk blocking on a mount that does not answer.
    if (!volume.uuid && !volume.name)
        return volume;

    if (const std::optional<Space> space = m_sources.space(entry.mountPoint)) {
        volume.totalCapacity = space->total;
        volume.availableCapacity = space->available;
    }
    volume.creationDate = m_sources.creationTime(entry.mountPoint);
    // A single file bound over another (as containers do with /etc/hosts) is no volume.
    const std::optional<Place> mountPlace = m_sources.place(entry.mountPoint);
    if (!mountPlace || !mountPlace->isDirectory) {
        volume.isBrowsable = false;
        volume.isHidden = true;
    }
    return volume;
}

const Volumes &Volumes::system()
{
    static const LinuxVolumes volumes;
    return volumes;
}

} // namespace tallyro::platform
