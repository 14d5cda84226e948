#pragma once

#include "app/SchedulerClock.h"
#include "history/HistoryStore.h"

#include <QCoroTask>
#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace tallyro::app::testing {

// Runs the task's event loop until the task has ended; false when it did not end in time.
template<typename T>
bool finish(QCoro::Task<T> task)
{
    bool done = false;
    auto waiter = [](QCoro::Task<T> awaited, bool &flag) -> QCoro::Task<> {
        co_await std::move(awaited);
        flag = true;
    }(std::move(task), done);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60'000));
    return done;
}

// Lets the GUI thread handle whatever the queues have posted by now.
inline void settle(history::DatabaseQueue &queue)
{
    auto future = queue.perform([](history::SQLiteConnection &) {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 60'000));
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

// Holds a database queue busy until released, so that work queued behind it waits.
class QueueBlock {
public:
    explicit QueueBlock(history::DatabaseQueue &queue)
    {
        queue.perform([gate = m_gate](history::SQLiteConnection &) { gate->acquire(); });
    }
    ~QueueBlock() { release(); }
    void release()
    {
        if (!m_released)
            m_gate->release();
        m_released = true;
    }

private:
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    bool m_released = false;
};

// A clock that never moves by itself: a test ends the sleeps under way when it wants.
class FakeSchedulerClock final : public SchedulerClock {
public:
    std::vector<std::chrono::seconds> requested;

    QCoro::Task<> sleep(std::chrono::seconds duration,
                        std::shared_ptr<CancellationToken> token) override
    {
        requested.push_back(duration);
        auto due = std::make_shared<CancellationToken>();
        m_pending.push_back(due);
        QCoro::Task<> waiting = untilEither(*due, *token);
        co_await waiting;
    }

    // Every sleep under way ends as if its time had come.
    void elapse()
    {
        const auto pending = std::move(m_pending);
        m_pending.clear();
        for (const auto &due : pending)
            due->cancel();
    }

private:
    std::vector<std::shared_ptr<CancellationToken>> m_pending;
};

} // namespace tallyro::app::testing
