#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

namespace tallyro::fixtures {

// A fresh tmpfs on a folder, made if missing, for the object's lifetime: its inode numbers
// start small, as on any new drive. Detached at the end, so a file still open on it (a
// history a thread closes late) keeps nothing mounted.
class TmpfsMount {
public:
    explicit TmpfsMount(const QString &mountPoint) : m_mountPoint(QFile::encodeName(mountPoint))
    {
        m_mounted = QDir().mkpath(mountPoint)
            && ::mount("tmpfs", m_mountPoint.constData(), "tmpfs", 0, "size=16m") == 0;
    }
    ~TmpfsMount()
    {
        if (m_mounted)
            ::umount2(m_mountPoint.constData(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool isMounted() const { return m_mounted; }

private:
    QByteArray m_mountPoint;
    bool m_mounted = false;
};

} // namespace tallyro::fixtures
