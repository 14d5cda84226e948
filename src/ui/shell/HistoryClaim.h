#pragma once

#include "SingleInstance.h"

#include "platform/HistoryLock.h"

#include <QProcessEnvironment>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace tallyro::shell {

// Settles at launch whether this process opens the history or leaves it to the Tallyro of
// the same user that has it open already: the history's lock decides, and the rendezvous
// carries the request to show that one's window. Without a lock to go by (no history in
// use, or a lock file that cannot be made) the rendezvous alone decides, and a rendezvous
// that does not answer never stops a launch.
class HistoryClaim {
public:
    enum class Outcome {
        // This process opens the history (and listens for later launches when it can).
        open,
        // The process that has the history showed its window: this one ends.
        handedOver,
        // Another process has the history but did not answer: this one must not open it.
        refused,
    };

    static HistoryClaim make(const QString &dataFolder, bool usesHistory,
                             const QProcessEnvironment &environment =
                                 QProcessEnvironment::systemEnvironment());

    Outcome outcome() const { return m_outcome; }
    // Listening while the outcome is open, when the user has a private runtime folder.
    SingleInstance *instance() const { return m_instance.get(); }
    HistoryClaim(HistoryClaim &&) = default;
    HistoryClaim &operator=(HistoryClaim &&) = default;
    // Gives up what it holds.
    ~HistoryClaim();

    // Lets the next launch have the history: stops listening and drops the lock. For an end
    // that can't wait for everything (a file system that stopped answering), before it.
    void giveUp();
    // The same from any thread, for an end forced while the thread that made this claim is
    // stuck: removes the socket's file and lets go of the lock, closing nothing. The process
    // must end right after; a giveUp that comes later waits for that end.
    void giveUpBeforeForcedEnd();
    // What a refused launch tells the user.
    QString refusalText() const;
    QString refusalDetail() const;

private:
    HistoryClaim() = default;

    Outcome m_outcome = Outcome::open;
    QString m_realFolder;
    std::optional<platform::HistoryLock> m_lock;
    std::unique_ptr<SingleInstance> m_instance;
    // Refused because a process that was ended still holds the history, and can't be quit.
    bool m_holderIsEnding = false;
    // Taken by whichever gives up first and, by a forced end, never let go.
    std::unique_ptr<std::mutex> m_givingUp = std::make_unique<std::mutex>();
};

} // namespace tallyro::shell
