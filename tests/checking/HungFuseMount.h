#pragma once

#include <QString>

namespace tallyro::checking {

// A FUSE file system that never answers, as one whose daemon stopped: /dev/fuse is opened
// and mounted, and no request is ever read, so every call into it waits. Going away
// unmounts it and aborts the connection, which ends the calls still waiting.
class HungFuseMount {
public:
    explicit HungFuseMount(QString mountPoint);
    ~HungFuseMount();
    HungFuseMount(const HungFuseMount &) = delete;
    HungFuseMount &operator=(const HungFuseMount &) = delete;

    // Empty once mounted, else why this machine cannot.
    QString mount();

    const QString mountPoint;

private:
    int m_device = -1;
    bool m_mounted = false;
};

} // namespace tallyro::checking
