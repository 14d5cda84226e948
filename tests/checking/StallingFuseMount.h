#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace tallyro::checking {

// A FUSE file system that answers for a small tree and stops answering inside it, as a
// drive whose daemon hangs in the middle of a walk: its top folder holds the file "a.txt"
// (100 bytes) and the folder "stuck", which can be looked up but whose opening is never
// answered. Going away unmounts it and aborts the connection, which ends the calls still
// waiting.
class StallingFuseMount {
public:
    explicit StallingFuseMount(QString mountPoint);
    ~StallingFuseMount();
    StallingFuseMount(const StallingFuseMount &) = delete;
    StallingFuseMount &operator=(const StallingFuseMount &) = delete;

    // Empty once mounted, else why this machine cannot.
    QString mount();

    // How often the folder "stuck" was opened.
    int stuckOpenings() const { return m_stuckOpenings; }

    const QString mountPoint;

private:
    void answer();

    int m_device = -1;
    int m_wake[2] = {-1, -1};
    bool m_mounted = false;
    std::atomic<int> m_stuckOpenings = 0;
    std::thread m_answering;
};

} // namespace tallyro::checking
