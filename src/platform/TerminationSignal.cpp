#include "platform/TerminationSignal.h"

#include <QtGlobal>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace tallyro::platform {

namespace {

constexpr std::array requestsToEnd = {SIGTERM, SIGINT, SIGHUP};

int pipeEnds[2] = {-1, -1};
// The requests to end still pending, whichever thread they wait for.
int pendingSignals = -1;
// What each request to end did before; one ignored then (as nohup leaves SIGHUP) stays so.
std::array<struct sigaction, requestsToEnd.size()> previousActions = {};

std::atomic<bool> endsProcess = false;
static_assert(std::atomic<bool>::is_always_lock_free, "read in the signal handler");
// The request handed to the event loop and not taken yet, by its signal; 0 when none.
std::atomic<int> untaken = 0;

// Safe in the handler too: the signal raised there comes once the handler returns.
void endAsByDefault(int signal)
{
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void onSignal(int signal)
{
    const int savedError = errno;
    const char byte = static_cast<char>(signal);
    // A full pipe already holds a pending request.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    if (endsProcess)
        endAsByDefault(signal);
    errno = savedError;
}

// Waits for the next request and takes it: its signal, or 0 for the reader's stop. The
// handler writes a request into the pipe, but the kernel may pick a thread waiting in a file
// system that stopped answering to run it, which then never does: the signal stays pending,
// and the signal descriptor takes it instead.
int awaitRequest()
{
    for (;;) {
        pollfd readable[] = {{pipeEnds[0], POLLIN, 0}, {pendingSignals, POLLIN, 0}};
        if (::poll(readable, 2, -1) < 0)
            continue;
        signalfd_siginfo pending;
        if (::read(pendingSignals, &pending, sizeof pending) == sizeof pending)
            return static_cast<int>(pending.ssi_signo);
        char bytes[64];
        ssize_t count = 0;
        std::optional<int> last;
        while ((count = ::read(pipeEnds[0], bytes, sizeof bytes)) > 0)
            last = bytes[count - 1];
        if (last)
            return *last;
    }
}

} // namespace

TerminationSignal::TerminationSignal(std::function<void()> beforeForcedEnd, QObject *parent)
    : QObject(parent), m_beforeForcedEnd(std::move(beforeForcedEnd))
{
    Q_ASSERT(pipeEnds[0] < 0);
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    sigset_t requests;
    sigemptyset(&requests);
    for (const int signal : requestsToEnd)
        sigaddset(&requests, signal);
    // Without it (no descriptor left) a request waits for the thread the kernel picked.
    pendingSignals = ::signalfd(-1, &requests, SFD_CLOEXEC | SFD_NONBLOCK);
    m_reader = std::thread([this] { readRequests(); });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t index = 0; index < requestsToEnd.size(); ++index) {
        ::sigaction(requestsToEnd[index], nullptr, &previousActions[index]);
        if (previousActions[index].sa_handler != SIG_IGN)
            ::sigaction(requestsToEnd[index], &action, nullptr);
    }
}

TerminationSignal::~TerminationSignal()
{
    if (!m_reader.joinable())
        return;
    for (std::size_t index = 0; index < requestsToEnd.size(); ++index)
        ::sigaction(requestsToEnd[index], &previousActions[index], nullptr);
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_answered.notify_all();
    const char stop = 0;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &stop, 1);
    m_reader.join();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
    if (pendingSignals >= 0)
        ::close(pendingSignals);
    pendingSignals = -1;
}

void TerminationSignal::endProcessOnReceipt()
{
    endsProcess = true;
    if (const int signal = untaken)
        endAsByDefault(signal);
}

void TerminationSignal::readRequests()
{
    for (;;) {
        const int signal = awaitRequest();
        std::unique_lock lock(m_mutex);
        if (m_stopping)
            return;
        untaken = signal;
        // Read after the request is marked: endProcessOnReceipt, which sets it before it
        // reads the mark, either finds this request or is seen here.
        if (endsProcess)
            endAsByDefault(signal);
        QMetaObject::invokeMethod(this, &TerminationSignal::answer, Qt::QueuedConnection);
        if (m_answered.wait_for(lock, answerLimit,
                                [this] { return untaken == 0 || m_stopping; }))
            continue;
        lock.unlock();
        if (m_beforeForcedEnd)
            m_beforeForcedEnd();
        endAsByDefault(signal);
    }
}

void TerminationSignal::answer()
{
    {
        const std::lock_guard lock(m_mutex);
        untaken = 0;
    }
    m_answered.notify_all();
    emit received();
}

} // namespace tallyro::platform
