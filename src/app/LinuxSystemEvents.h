#pragma once

#include "app/SystemEvents.h"
#include "platform/DayChangeTimer.h"
#include "platform/MountWatcher.h"
#include "platform/SleepWatcher.h"
#include "platform/TimeZoneWatcher.h"

namespace tallyro::app {

// The system notices of a Linux desktop: a timer to local midnight that also notices a clock
// set by hand (a day change to the model), a watch on the zone file and TZ, logind's wake
// signal and the mount table.
class LinuxSystemEvents final : public SystemEvents {
    Q_OBJECT

public:
    explicit LinuxSystemEvents(QObject *parent = nullptr);

private:
    platform::DayChangeTimer m_day;
    platform::TimeZoneWatcher m_timeZone;
    platform::SleepWatcher m_sleep;
    platform::MountWatcher m_mounts;
};

} // namespace tallyro::app
