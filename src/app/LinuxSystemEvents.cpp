#include "app/LinuxSystemEvents.h"

namespace tallyro::app {

LinuxSystemEvents::LinuxSystemEvents(QObject *parent) : SystemEvents(parent)
{
    connect(&m_day, &platform::DayChangeTimer::dayChanged, this, &SystemEvents::dayChanged);
    connect(&m_timeZone, &platform::TimeZoneWatcher::timeZoneChanged, this,
            &SystemEvents::timeZoneChanged);
    connect(&m_sleep, &platform::SleepWatcher::woke, this, &SystemEvents::woke);
    // The monotonic timer stood still during sleep, and the zone may have changed meanwhile.
    connect(&m_sleep, &platform::SleepWatcher::woke, &m_timeZone,
            &platform::TimeZoneWatcher::recheck);
    connect(&m_sleep, &platform::SleepWatcher::woke, &m_day, &platform::DayChangeTimer::recheck);
    connect(&m_timeZone, &platform::TimeZoneWatcher::timeZoneChanged, &m_day,
            &platform::DayChangeTimer::recheck);
    // A clock set by hand may come with a new zone, and may have changed the day.
    connect(&m_day, &platform::DayChangeTimer::clockChanged, &m_timeZone,
            &platform::TimeZoneWatcher::recheck);
    connect(&m_day, &platform::DayChangeTimer::clockChanged, this, &SystemEvents::dayChanged);
    connect(&m_mounts, &platform::MountWatcher::mounted, this, &SystemEvents::mounted);
    connect(&m_mounts, &platform::MountWatcher::unmounted, this, &SystemEvents::unmounted);
}

} // namespace tallyro::app
