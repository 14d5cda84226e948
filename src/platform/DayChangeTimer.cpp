#include "platform/DayChangeTimer.h"

#include "platform/SystemTimeZone.h"

#include <algorithm>

#include <time.h>

namespace tallyro::platform {
namespace {

// Keeps counting through suspend, as the wall clock does: a night asleep is no clock setting.
std::chrono::milliseconds bootTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

} // namespace

DayChangeTimer::DayChangeTimer(Clock clock, QObject *parent)
    : QObject(parent), m_clock(std::move(clock))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DayChangeTimer::recheck);
    const QDateTime now = m_clock();
    m_day = localDay(now);
    aim(now, bootTime());
}

std::chrono::milliseconds DayChangeTimer::untilNextDay(const QDateTime &now,
                                                       const QTimeZone &zone)
{
    const QDateTime local = now.toTimeZone(zone);
    const QDateTime nextDay = local.date().addDays(1).startOfDay(zone);
    const auto wait = std::chrono::milliseconds(std::max<qint64>(local.msecsTo(nextDay), 0));
    return std::min<std::chrono::milliseconds>(wait, maximumWait);
}

void DayChangeTimer::recheck()
{
    const QDateTime now = m_clock();
    const std::chrono::milliseconds nowOnBootClock = bootTime();
    const std::chrono::milliseconds wallElapsed(m_aimedAt.msecsTo(now));
    const auto drift = wallElapsed - (nowOnBootClock - m_aimedAtBootTime);
    const bool clockWasSet = std::chrono::abs(drift) > clockSetTolerance;
    const QDate day = localDay(now);
    // A timer that fires a moment early finds the same day and is simply aimed again.
    const bool dayChanges = day != m_day;
    // All is up to date before anyone hears of it: a listener may look again at once.
    m_day = day;
    aim(now, nowOnBootClock);
    if (clockWasSet)
        emit clockChanged();
    else if (dayChanges)
        emit dayChanged();
}

QDate DayChangeTimer::localDay(const QDateTime &now) const
{
    return now.toTimeZone(SystemTimeZone::current()).date();
}

void DayChangeTimer::aim(const QDateTime &now, std::chrono::milliseconds nowOnBootClock)
{
    m_aimedAt = now;
    m_aimedAtBootTime = nowOnBootClock;
    m_timer.start(untilNextDay(now, SystemTimeZone::current()));
}

} // namespace tallyro::platform
