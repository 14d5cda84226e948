#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace tallyro::platform {

// Turns SIGTERM into a Qt signal on the thread that made this object: the handler only
// writes a byte into a pipe, whose reading end a notifier watches. One per process.
class TerminationSignal : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignal(QObject *parent = nullptr);
    // Restores the default action of SIGTERM.
    ~TerminationSignal() override;
    TerminationSignal(const TerminationSignal &) = delete;
    TerminationSignal &operator=(const TerminationSignal &) = delete;

    // From now on SIGTERM ends the process at once, as its default action does, and so does
    // one received since the last notice was read: for a process whose event loop has ended
    // and that has given up what the next launch needs.
    static void endProcessOnReceipt();

signals:
    void received();

private:
    void drain();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tallyro::platform
