#include "platform/DayChangeTimer.h"

#include <algorithm>

namespace tallyro::platform {

DayChangeTimer::DayChangeTimer(Clock clock, QObject *parent)
    : QObject(parent), m_clock(std::move(clock))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DayChangeTimer::recheck);
    m_day = localDay();
    m_timer.start(untilNextDay(m_clock()));
}

std::chrono::milliseconds DayChangeTimer::untilNextDay(const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    const QDateTime nextDay = local.date().addDays(1).startOfDay();
    const auto wait = std::chrono::milliseconds(std::max<qint64>(local.msecsTo(nextDay), 0));
    return std::min<std::chrono::milliseconds>(wait, maximumWait);
}

void DayChangeTimer::recheck()
{
    const QDate day = localDay();
    // A timer that fires a moment early finds the same day and is simply aimed again.
    if (day != m_day) {
        m_day = day;
        emit dayChanged();
    }
    m_timer.start(untilNextDay(m_clock()));
}

QDate DayChangeTimer::localDay() const
{
    return m_clock().toLocalTime().date();
}

} // namespace tallyro::platform
