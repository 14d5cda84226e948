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

// A mount as the mount table names it: where it is and which folder of its file system it
// shows there. Empty when the mount couldn't be told.
struct MountPlace {
    QByteArray mountPoint;
    QByteArray root;

    bool operator==(const MountPlace &) const = default;
    bool isKnown() const { return !mountPoint.isEmpty(); }
};

struct SavedData {
    QByteArray encodedPath;
    Identity identity;
    MountPlace mount;
};

std::optional<Identity> identityOf(const QByteArray &encodedPath)
{
    struct stat status {};
    if (::stat(encodedPath.constData(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

MountPlace mountPlaceOf(const QString &path)
{
    const std::optional<MountEntry> mount = MountTable::mountOf(path);
    if (!mount)
        return {};
    return {QFile::encodeName(mount->mountPoint), QFile::encodeName(mount->root)};
}

std::optional<SavedData> read(const QByteArray &data)
{
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint8 version = 0;
    SavedData saved;
    stream >> magic >> version;
    if (magic != bookmarkMagic || version < firstVersion || version > currentVersion)
        return std::nullopt;
    stream >> saved.encodedPath >> saved.identity.device >> saved.identity.inode;
    if (version >= 2)
        stream >> saved.mount.mountPoint >> saved.mount.root;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    return saved;
}

} // namespace

std::optional<QByteArray> Bookmark::make(const QString &path)
{
    const QByteArray encodedPath = QFile::encodeName(path);
    const std::optional<Identity> identity = identityOf(encodedPath);
    if (!identity)
        return std::nullopt;
    const MountPlace mount = mountPlaceOf(path);
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << bookmarkMagic << currentVersion << encodedPath << identity->device
           << identity->inode << mount.mountPoint << mount.root;
    return data;
}

std::optional<Bookmark::Resolution> Bookmark::resolve(const QByteArray &data)
{
    const std::optional<SavedData> saved = read(data);
    if (!saved)
        return std::nullopt;
    const std::optional<Identity> current = identityOf(saved->encodedPath);
    if (!current || current->inode != saved->identity.inode)
        return std::nullopt;
    const QString path = QFile::decodeName(saved->encodedPath);
    const bool isStale =
        current->device != saved->identity.device || mountPlaceOf(path) != saved->mount;
    return Resolution{path, isStale};
}

bool Bookmark::isSeenThroughAnotherMount(const QByteArray &data)
{
    const std::optional<SavedData> saved = read(data);
    if (!saved || !saved->mount.isKnown())
        return false;
    const MountPlace now = mountPlaceOf(QFile::decodeName(saved->encodedPath));
    return now.isKnown() && now != saved->mount;
}

} // namespace tallyro::platform
