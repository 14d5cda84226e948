/*
 * Each take returns the previous turn's future as its ready and stores its own promise's future
 * for the next taker, so turns chain in call order.
 */
#include "app/SerialTurns.h"

namespace tallyro::app {

SerialTurns::Turn::~Turn()
{
    if (m_done)
        m_done->finish();
}

SerialTurns::Place SerialTurns::take()
{
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> ready = std::exchange(m_last, done->future());
    return {std::move(ready), Turn(std::move(done))};
}

} // namespace tallyro::app
