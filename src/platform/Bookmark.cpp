#include "platform/Bookmark.h"

#include <QDataStream>
#include <QFile>

#include <sys/stat.h>

namespace tallyro::platform {

namespace {

constexpr quint32 bookmarkMagic = 0x544C5942; // "TLYB"
constexpr quint8 bookmarkVersion = 1;

struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
};

std::optional<Identity> identityOf(const QByteArray &encodedPath)
{
    struct stat status {};
    if (::stat(encodedPath.constData(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

} // namespace

std::optional<QByteArray> Bookmark::make(const QString &path)
{
    const QByteArray encodedPath = QFile::encodeName(path);
    const std::optional<Identity> identity = identityOf(encodedPath);
    if (!identity)
        return std::nullopt;
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << bookmarkMagic << bookmarkVersion << encodedPath << identity->device
           << identity->inode;
    return data;
}

std::optional<Bookmark::Resolution> Bookmark::resolve(const QByteArray &data)
{
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint8 version = 0;
    QByteArray encodedPath;
    Identity saved;
    stream >> magic >> version >> encodedPath >> saved.device >> saved.inode;
    if (stream.status() != QDataStream::Ok || magic != bookmarkMagic
        || version != bookmarkVersion)
        return std::nullopt;
    const std::optional<Identity> current = identityOf(encodedPath);
    if (!current || current->inode != saved.inode)
        return std::nullopt;
    return Resolution{QFile::decodeName(encodedPath), current->device != saved.device};
}

} // namespace tallyro::platform
