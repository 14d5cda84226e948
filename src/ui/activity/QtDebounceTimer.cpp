/*
 * Runs one debounce at a time on a precise single-shot QTimer: start replaces the stored callback
 * and restarts the countdown, and stop cancels both.
 */
#include "ui/activity/QtDebounceTimer.h"

namespace tallyro::ui {

QtDebounceTimer::QtDebounceTimer()
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    // The timeout calls whatever callback the latest start stored; stop empties it, hence the
    // check.
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_fired)
            m_fired();
    });
}

void QtDebounceTimer::start(std::chrono::milliseconds delay, std::function<void()> fired)
{
    m_fired = std::move(fired);
    m_timer.start(delay);
}

void QtDebounceTimer::stop()
{
    m_timer.stop();
    m_fired = nullptr;
}

} // namespace tallyro::ui
