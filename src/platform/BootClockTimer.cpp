/*
 * Turns a Linux timerfd on the boot-time clock into a Qt signal. start arms the descriptor and
 * enables the QSocketNotifier that watches it; when it fires, expire reads the expiry count and
 * emits timeout once; stop disarms both.
 */
#include "platform/BootClockTimer.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <system_error>

namespace tallyro::platform {

BootClockTimer::BootClockTimer(QObject *parent)
    : QObject(parent)
    , m_descriptor(timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC))
{
    // Construction fails with an exception, so every built timer holds a valid descriptor.
    if (m_descriptor < 0)
        throw std::system_error(errno, std::generic_category(), "timerfd_create");
    m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
    m_notifier->setEnabled(false);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &BootClockTimer::expire);
}

BootClockTimer::~BootClockTimer()
{
    // The notifier goes first, so it never watches a descriptor that is already closed.
    m_notifier.reset();
    ::close(m_descriptor);
}

void BootClockTimer::start(std::chrono::milliseconds duration)
{
    using namespace std::chrono;
    // A zero it_value would disarm the timer: the shortest wait is one nanosecond.
    const nanoseconds wait = std::max<nanoseconds>(duration, nanoseconds(1));
    // For 1500 ms, it_value is 1 s and 500000000 ns; it_interval stays zero, so the timer fires
    // only once.
    itimerspec spec{};
    spec.it_value.tv_sec = static_cast<time_t>(duration_cast<seconds>(wait).count());
    spec.it_value.tv_nsec = static_cast<long>((wait % seconds(1)).count());
    timerfd_settime(m_descriptor, 0, &spec, nullptr);
    m_notifier->setEnabled(true);
}

void BootClockTimer::stop()
{
    const itimerspec disarmed{};
    timerfd_settime(m_descriptor, 0, &disarmed, nullptr);
    m_notifier->setEnabled(false);
}

void BootClockTimer::expire()
{
    std::uint64_t expirations = 0;
    if (::read(m_descriptor, &expirations, sizeof expirations) != sizeof expirations)
        return; // Re-armed or stopped since the notifier fired.
    // The notifier stays off until the next start.
    m_notifier->setEnabled(false);
    emit timeout();
}

} // namespace tallyro::platform
