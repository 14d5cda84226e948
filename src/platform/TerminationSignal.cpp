#include "platform/TerminationSignal.h"

#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace tallyro::platform {

namespace {

int pipeEnds[2] = {-1, -1};

std::atomic<bool> endsProcess = false;
static_assert(std::atomic<bool>::is_always_lock_free, "read in the signal handler");

// Safe in the handler too: the SIGTERM raised there comes once the handler returns.
void endAsByDefault()
{
    ::signal(SIGTERM, SIG_DFL);
    ::raise(SIGTERM);
}

void onSignal(int)
{
    const int savedError = errno;
    const char byte = 1;
    // A full pipe already holds a pending notice.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    // Read after the notice is written: endProcessOnReceipt, which sets it before it reads
    // the pipe, either finds this notice or is seen here.
    if (endsProcess)
        endAsByDefault();
    errno = savedError;
}

} // namespace

TerminationSignal::TerminationSignal(QObject *parent) : QObject(parent)
{
    Q_ASSERT(pipeEnds[0] < 0);
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignal::drain);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    if (!m_notifier)
        return;
    ::signal(SIGTERM, SIG_DFL);
    m_notifier.reset();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignal::endProcessOnReceipt()
{
    endsProcess = true;
    char byte = 0;
    if (pipeEnds[0] >= 0 && ::read(pipeEnds[0], &byte, 1) > 0)
        endAsByDefault();
}

void TerminationSignal::drain()
{
    char bytes[64];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    emit received();
}

} // namespace tallyro::platform
