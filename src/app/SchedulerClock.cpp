/*
 * Sleeps are built on untilEither. A clock fires its own trigger token when the time is up, and
 * the wait ends on that trigger or on the caller's token, whichever comes first.
 */
#include "app/SchedulerClock.h"

#include "platform/BootClockTimer.h"

#include <QCoroSignal>

namespace tallyro::app {

QCoro::Task<> SchedulerClock::untilEither(CancellationToken &trigger,
                                          const CancellationToken &token)
{
    if (token.isCancelled() || trigger.isCancelled())
        co_return;
    // Forwarding the caller's cancellation into the trigger lets one signal wait cover both
    // tokens. The connection is dropped afterwards, so a later cancel no longer reaches the
    // trigger.
    const QMetaObject::Connection forward = QObject::connect(
        &token, &CancellationToken::cancelled, &trigger, &CancellationToken::cancel);
    auto fired = qCoro(&trigger, &CancellationToken::cancelled);
    co_await fired;
    QObject::disconnect(forward);
}

QCoro::Task<> BootSchedulerClock::sleep(std::chrono::seconds duration,
                                        std::shared_ptr<CancellationToken> token)
{
    CancellationToken due;
    platform::BootClockTimer timer;
    QObject::connect(&timer, &platform::BootClockTimer::timeout, &due,
                     &CancellationToken::cancel);
    timer.start(duration);
    QCoro::Task<> waiting = untilEither(due, *token);
    co_await waiting;
}

} // namespace tallyro::app
