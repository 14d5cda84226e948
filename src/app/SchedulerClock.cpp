#include "app/SchedulerClock.h"

#include "platform/BootClockTimer.h"

#include <QCoroSignal>

namespace tallyro::app {

QCoro::Task<> SchedulerClock::untilEither(CancellationToken &trigger,
                                          const CancellationToken &token)
{
    if (token.isCancelled() || trigger.isCancelled())
        co_return;
    const QMetaObject::Connection forward = QObject::connect(
        &token, &CancellationToken::cancelled, &trigger, &CancellationToken::cancel);
    co_await qCoro(&trigger, &CancellationToken::cancelled);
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
    co_await untilEither(due, *token);
}

} // namespace tallyro::app
