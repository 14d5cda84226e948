#pragma once

#include "checking/CoordinatorEvent.h"

#include <QObject>

namespace tallyro::app {

// Carries the coordinator's events to the GUI thread: `send` may be called from any thread and
// never blocks; a receiver connected with a queued connection gets every event, in the order
// sent, on its own thread. Nothing is dropped and the stream never ends.
class CoordinatorEventStream final : public QObject {
    Q_OBJECT
public:
    explicit CoordinatorEventStream(QObject *parent = nullptr);

    void send(const checking::CoordinatorEvent &event);

signals:
    void received(const tallyro::checking::CoordinatorEvent &event);
};

} // namespace tallyro::app
