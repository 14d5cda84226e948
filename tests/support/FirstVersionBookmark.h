#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>

#include <optional>

#include <sys/stat.h>

namespace tallyro {

// The bookmark of the folder at the path as versions before mounts were saved made it: its
// path, device and inode only. Absent when the path can't be reached.
inline std::optional<QByteArray> firstVersionBookmark(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << quint32(0x544C5942) << quint8(1) << QFile::encodeName(path)
           << quint64(status.st_dev) << quint64(status.st_ino);
    return data;
}

} // namespace tallyro
