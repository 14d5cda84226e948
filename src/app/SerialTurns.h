#pragma once

#include <QFuture>
#include <QPromise>

#include <memory>

namespace tallyro::app {

// Lets asynchronous operations of the GUI thread take turns: each awaits the end of every
// turn taken before its own, so none of them judges state that another is about to change.
class SerialTurns {
public:
    // Ends its turn when destroyed, also when the operation that held it failed.
    class Turn {
    public:
        explicit Turn(std::shared_ptr<QPromise<void>> done) : m_done(std::move(done)) {}
        Turn(Turn &&) noexcept = default;
        Turn &operator=(Turn &&) noexcept = default;
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        ~Turn();

    private:
        std::shared_ptr<QPromise<void>> m_done;
    };

    struct Place {
        // Finishes when every earlier turn has ended.
        QFuture<void> ready;
        Turn turn;
    };

    Place take();

private:
    QFuture<void> m_last = QtFuture::makeReadyFuture();
};

} // namespace tallyro::app
