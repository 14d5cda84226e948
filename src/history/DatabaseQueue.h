#pragma once

#include "history/SQLiteConnection.h"

#include <QFuture>
#include <QPromise>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace tallyro::history {

// One connection and the one thread that uses it. Work runs in submission order, one
// item at a time; callers get a QFuture, which a coroutine can co_await. An error thrown
// by the work reaches the future with its type intact (QException subclasses included).
// Work whose future was cancelled before its turn is skipped: its future ends with no result.
class DatabaseQueue {
public:
    // Opens the connection (throws SQLiteError), then starts a thread named after label.
    DatabaseQueue(const QString &path, const QString &label, bool readOnly);
    // Work already submitted still runs before the thread ends.
    ~DatabaseQueue();
    DatabaseQueue(const DatabaseQueue &) = delete;
    DatabaseQueue &operator=(const DatabaseQueue &) = delete;

    const QString &label() const noexcept;
    // How much work was handed to the queue so far, skipped work included.
    std::uint64_t submittedCount() const noexcept;

    template<typename Body>
    auto perform(Body body) -> QFuture<std::invoke_result_t<Body &, SQLiteConnection &>>
    {
        using Result = std::invoke_result_t<Body &, SQLiteConnection &>;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        // Shared, so that bodies holding move-only values fit into a std::function.
        auto sharedBody = std::make_shared<Body>(std::move(body));
        submit([promise, sharedBody](SQLiteConnection &connection) {
            if (promise->isCanceled()) {
                promise->finish();
                return;
            }
            try {
                if constexpr (std::is_void_v<Result>)
                    (*sharedBody)(connection);
                else
                    promise->addResult((*sharedBody)(connection));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // Blocks the calling thread until the work has run; for opening only, never on the
    // GUI thread and never on this queue's own thread.
    template<typename Body>
    auto performAndWait(Body body) -> std::invoke_result_t<Body &, SQLiteConnection &>
    {
        auto future = perform(std::move(body));
        future.waitForFinished();
        if constexpr (!std::is_void_v<std::invoke_result_t<Body &, SQLiteConnection &>>)
            return future.takeResult();
    }

private:
    struct Worker;

    void submit(std::function<void(SQLiteConnection &)> job);

    std::shared_ptr<Worker> m_worker;
};

} // namespace tallyro::history
