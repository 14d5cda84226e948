#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace tallyro {

// A FUSE file system whose daemon answers the opening handshake and then reads every
// request and never answers it, as one stuck in its own work. A call it has read can't be
// interrupted, not even by SIGKILL: the calling thread waits in the kernel until the
// connection ends. Going away unmounts it and ends the connection, which ends those calls.
class TakenFuseMount {
public:
    explicit TakenFuseMount(QString mountPoint);
    ~TakenFuseMount();
    TakenFuseMount(const TakenFuseMount &) = delete;
    TakenFuseMount &operator=(const TakenFuseMount &) = delete;

    // Empty once mounted, else why this machine cannot.
    QString mount();
    // Requests read and left unanswered so far.
    int takenRequests() const { return m_taken.load(); }

    const QString mountPoint;

private:
    void serve();

    int m_device = -1;
    int m_stop = -1;
    bool m_mounted = false;
    std::atomic<int> m_taken{0};
    std::thread m_daemon;
};

} // namespace tallyro
