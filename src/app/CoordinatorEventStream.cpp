/*
 * Re-emits each event handed to `send` as the `received` signal.
 */
#include "app/CoordinatorEventStream.h"

#include <QMetaType>

namespace tallyro::app {

CoordinatorEventStream::CoordinatorEventStream(QObject *parent)
    : QObject(parent)
{
    // The event type must be registered before it can travel through a queued connection.
    qRegisterMetaType<checking::CoordinatorEvent>();
}

void CoordinatorEventStream::send(const checking::CoordinatorEvent &event)
{
    emit received(event);
}

} // namespace tallyro::app
