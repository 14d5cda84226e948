#include "platform/Bookmark.h"

#include "platform/MountTable.h"

#include <QDataStream>
#include <QFile>

#include <sys/stat.h>

namespace tallyro::platform {

namespace {

constexpr quint32 bookmarkMagic = 0x544C5942; // "TLYB"
// Version 1 had no mount; it is still read.
constexpr quint8 firstVersion = 1;
constexpr quint8 currentVersion = 2;

struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
};

std::optional<Identity> identityOf(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

// Absent when the mount couldn't be told.
std::optional<Bookmark::MountPlace> mountPlaceOf(const QString &path,
                                                 const std::vector<MountEntry> &mounts)
{
    const std::optional<MountEntry> mount = MountTable::mountOf(path, mounts);
    if (!mount)
        return std::nullopt;
    return Bookmark::MountPlace{mount->mountPoint, mount->root};
}

} // namespace

std::optional<QByteArray> Bookmark::make(const QString &path,
                                         const std::vector<MountEntry> &mounts)
{
    const std::optional<Identity> identity = identityOf(path);
    if (!identity)
        return std::nullopt;
    const MountPlace mount = mountPlaceOf(path, mounts).value_or(MountPlace{});
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << bookmarkMagic << currentVersion << QFile::encodeName(path) << identity->device
           << identity->inode << QFile::encodeName(mount.mountPoint)
           << QFile::encodeName(mount.root);
    return data;
}

std::optional<QByteArray> Bookmark::make(const QString &path)
{
    return make(path, *MountTable::current());
}

std::optional<Bookmark::Saved> Bookmark::read(const QByteArray &data)
{
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint8 version = 0;
    stream >> magic >> version;
    if (magic != bookmarkMagic || version < firstVersion || version > currentVersion)
        return std::nullopt;
    QByteArray encodedPath;
    Saved saved;
    stream >> encodedPath >> saved.device >> saved.inode;
    saved.path = QFile::decodeName(encodedPath);
    if (version >= 2) {
        QByteArray mountPoint;
        QByteArray root;
        stream >> mountPoint >> root;
        // A mount that couldn't be told when the data was made is saved empty.
        if (!mountPoint.isEmpty())
            saved.mount = MountPlace{QFile::decodeName(mountPoint), QFile::decodeName(root)};
    }
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    return saved;
}

std::optional<Bookmark::Resolution> Bookmark::resolve(const QByteArray &data,
                                                      const std::vector<MountEntry> &mounts)
{
    const std::optional<Saved> saved = read(data);
    if (!saved)
        return std::nullopt;
    const std::optional<Identity> current = identityOf(saved->path);
    if (!current || current->inode != saved->inode)
        return std::nullopt;
    const bool isOtherDevice = current->device != saved->device;
    if (!saved->mount) {
        // Only the device tells that no mount shows another folder with the same number.
        if (isOtherDevice)
            return std::nullopt;
        return Resolution{saved->path, true};
    }
    if (mountPlaceOf(saved->path, mounts) != saved->mount)
        return std::nullopt;
    return Resolution{saved->path, isOtherDevice};
}

bool Bookmark::isSeenThroughAnotherMount(const QByteArray &data,
                                         const std::vector<MountEntry> &mounts)
{
    const std::optional<Saved> saved = read(data);
    if (!saved || !saved->mount)
        return false;
    const std::optional<MountPlace> now = mountPlaceOf(saved->path, mounts);
    return now && now != saved->mount;
}

} // namespace tallyro::platform
