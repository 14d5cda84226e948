#pragma once

#include <QObject>

#include <chrono>
#include <memory>

class QSocketNotifier;

namespace tallyro::platform {

// A single-shot timer on the boot-time clock, which keeps counting while the computer is
// suspended: a wait of one hour that spans forty minutes of sleep ends twenty minutes after
// waking, not an hour. (QTimer counts on the monotonic clock, which stops during suspend.)
class BootClockTimer final : public QObject {
    Q_OBJECT
public:
    explicit BootClockTimer(QObject *parent = nullptr);
    ~BootClockTimer() override;

    // Arms the timer anew; `timeout` is emitted once, on this object's thread.
    void start(std::chrono::milliseconds duration);
    void stop();

signals:
    void timeout();

private:
    void expire();

    int m_descriptor = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tallyro::platform
