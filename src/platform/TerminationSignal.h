#pragma once

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tallyro::platform {

// Turns the requests to end (SIGTERM, SIGINT, SIGHUP) into a Qt signal on the thread that
// made this object: the handler only writes the signal's number into a pipe, which a thread
// of this object's own reads and hands over to that thread's event loop. When the event loop
// doesn't take a request within answerLimit (its thread waits on a file system that stopped
// answering), the reading thread carries it out itself: beforeForcedEnd gives up what the
// next launch needs, touching no file system that may not answer, and the process ends as
// the signal's default action ends it. One per process.
class TerminationSignal : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds answerLimit{2000};

    explicit TerminationSignal(std::function<void()> beforeForcedEnd = {},
                               QObject *parent = nullptr);
    // Restores the default actions of the signals.
    ~TerminationSignal() override;
    TerminationSignal(const TerminationSignal &) = delete;
    TerminationSignal &operator=(const TerminationSignal &) = delete;

    // From now on a request to end ends the process at once, as its default action does, and
    // so does one the event loop has not taken yet: for a process whose event loop has ended
    // and that has given up what the next launch needs.
    static void endProcessOnReceipt();

signals:
    void received();

private:
    // The reading thread's work, until this object goes.
    void readRequests();
    // On this object's thread.
    void answer();

    std::function<void()> m_beforeForcedEnd;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_stopping = false;
    std::thread m_reader;
};

} // namespace tallyro::platform
