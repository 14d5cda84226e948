#pragma once

#include "../history/QueueBlock.h"

#include "app/AppModel.h"
#include "app/SchedulerClock.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"

#include <QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace tallyro::app::testing {

using QueueBlock = history::QueueBlock;

// Only a hang waits this long: a slow or busy machine must never fail a test.
constexpr int waitMilliseconds = 60'000;

// Runs the event loop until the condition holds; false when it never did.
template<typename Condition>
bool waitUntil(Condition condition)
{
    return QTest::qWaitFor(condition, waitMilliseconds);
}

template<typename T>
bool waitUntilFinished(const QFuture<T> &future)
{
    return waitUntil([&] { return future.isFinished(); });
}

// Runs the task's event loop until the task has ended; false when it did not end in time.
template<typename T>
bool finish(QCoro::Task<T> task)
{
    bool done = false;
    auto waiter = [](QCoro::Task<T> awaited, bool &flag) -> QCoro::Task<> {
        co_await std::move(awaited);
        flag = true;
    }(std::move(task), done);
    EXPECT_TRUE(waitUntil([&] { return done; }));
    return done;
}

// Lets the GUI thread handle what other threads have posted to it by now.
inline void handlePostedEvents()
{
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

// Lets the GUI thread handle whatever the queue has answered by now: the queue runs its work
// in order, and this work comes last.
inline void settle(history::DatabaseQueue &queue)
{
    EXPECT_TRUE(waitUntilFinished(queue.perform([](history::SQLiteConnection &) {})));
    handlePostedEvents();
}

// Lets the GUI thread handle whatever the model's coordinator has answered by now: it
// answers calls in order, and this call, which keeps the estimates setting as the model has
// it, comes last.
inline void settleCoordinator(const AppModel &model)
{
    EXPECT_TRUE(waitUntilFinished(
        model.coordinator()->setEstimatesEnabled(model.showsEstimates())));
    handlePostedEvents();
}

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
