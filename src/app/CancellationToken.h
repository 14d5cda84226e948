#pragma once

#include <QObject>

namespace tallyro::app {

// Asks one of the model's long-lived tasks to stop. The task tests it where it may stop, and
// waits that must end early (a sleep) listen for `cancelled`. GUI thread only.
class CancellationToken final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void cancel();
    bool isCancelled() const noexcept { return m_cancelled; }

signals:
    // Emitted once, by the first cancel.
    void cancelled();

private:
    bool m_cancelled = false;
};

} // namespace tallyro::app
