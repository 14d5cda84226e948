#pragma once

#include <QByteArray>

#include <sys/mount.h>

namespace tallyro::history {

// Binds a folder at another for the life of the object, as root can; isMounted tells
// whether the system allowed it.
class BindMount {
public:
    BindMount(const QByteArray &folder, const QByteArray &at) : m_at(at)
    {
        m_mounted = ::mount(folder.constData(), m_at.constData(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount()
    {
        if (m_mounted)
            ::umount2(m_at.constData(), MNT_DETACH);
    }
    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;

    bool isMounted() const { return m_mounted; }

private:
    QByteArray m_at;
    bool m_mounted = false;
};

} // namespace tallyro::history
