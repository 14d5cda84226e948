#pragma once

#include "app/CancellationToken.h"

#include <QCoroTask>

#include <chrono>
#include <memory>

namespace tallyro::app {

// The clock the automatic checks sleep on. Tests put a clock of their own in its place.
class SchedulerClock {
public:
    virtual ~SchedulerClock() = default;

    // Ends once `duration` has passed on this clock, or as soon as the token is cancelled
    // (at once when it already is). Never throws.
    virtual QCoro::Task<> sleep(std::chrono::seconds duration,
                                std::shared_ptr<CancellationToken> token) = 0;

    // Waits until `trigger` emits its cancelled signal or `token` is cancelled; for clocks
    // that raise their own trigger when the time has come.
    static QCoro::Task<> untilEither(CancellationToken &trigger, const CancellationToken &token);
};

// Counts on the boot-time clock, which keeps running while the computer is suspended, so a
// check that fell due during sleep runs right after waking.
class BootSchedulerClock final : public SchedulerClock {
public:
    QCoro::Task<> sleep(std::chrono::seconds duration,
                        std::shared_ptr<CancellationToken> token) override;
};

} // namespace tallyro::app
