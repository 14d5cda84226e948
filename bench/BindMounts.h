#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <vector>

#include <sys/mount.h>

// Binds `source` at new folders below `folder` until `count` are mounted there; false once one
// is refused.
inline bool bindUpTo(int count, const QString &source, const QString &folder,
                     std::vector<QByteArray> &mounted)
{
    while (int(mounted.size()) < count) {
        const QString point = QStringLiteral("%1/%2").arg(folder).arg(mounted.size());
        QDir().mkpath(point);
        const QByteArray encoded = QFile::encodeName(point);
        if (::mount(QFile::encodeName(source).constData(), encoded.constData(), nullptr,
                    MS_BIND, nullptr)
            != 0)
            return false;
        mounted.push_back(encoded);
    }
    return true;
}

// Undoes what bindUpTo mounted, the latest first.
inline void unbindAll(std::vector<QByteArray> &mounted)
{
    for (auto mount = mounted.rbegin(); mount != mounted.rend(); ++mount)
        ::umount2(mount->constData(), MNT_DETACH);
    mounted.clear();
}
