/*
 * Exercises DatabaseQueue, which runs submitted jobs against a SQLite connection on a thread of
 * its own and returns their results as QFutures. The tests check that jobs run one at a time in
 * submission order. A SQLiteError thrown in a job must reach a coroutine awaiting it, and the
 * coroutine must resume on its own thread. Two queues on one file must not block each other, a job
 * cancelled before it starts must be skipped, and jobs queued before the queue is destroyed must
 * still complete.
 */
#include "history/DatabaseQueue.h"
#include "history/SQLiteError.h"

#include <gtest/gtest.h>

#include <QCoroFuture>
#include <QCoroTask>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <mutex>
#include <numeric>
#include <future>
#include <optional>
#include <vector>

using namespace tallyro::history;

namespace {

// Filled in by awaitFailingJob so the test body can inspect what the coroutine saw after the event
// loop returns.
struct AwaitOutcome {
    std::optional<SQLiteError> error;
    QThread *resumedOn = nullptr;
    bool isDone = false;
};

// Awaits a failing job the way the application's coroutines do.
QCoro::Task<> awaitFailingJob(DatabaseQueue &queue, AwaitOutcome &outcome, QEventLoop &loop)
{
    // The insert fails because the table does not exist, and the error thrown in the job reaches
    // this catch through co_await.
    try {
        co_await queue.perform([](SQLiteConnection &connection) {
            connection.exec("INSERT INTO missing VALUES (1)");
            return 1;
        });
    } catch (const SQLiteError &error) {
        outcome.error = error;
    }
    // Recorded after the catch so the test can compare it with the thread that started the
    // coroutine.
    outcome.resumedOn = QThread::currentThread();
    outcome.isDone = true;
    // Ends loop.exec in the test; if the coroutine finished before exec started, the test skips
    // exec instead.
    loop.quit();
}

class DatabaseQueueTest : public testing::Test {
protected:
    QTemporaryDir folder;
    // The database sits in a fresh temporary folder, so each test starts from an empty file; the
    // string names the worker thread.
    DatabaseQueue queue{folder.filePath("queue.sqlite"), "Tallyro.history.writer", false};
};

TEST_F(DatabaseQueueTest, RunsJobsOneAtATimeInSubmissionOrderOnItsNamedThread)
{
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::vector<QFuture<QString>> futures;
    for (int index = 0; index < 50; ++index) {
        futures.push_back(queue.perform([&, index](SQLiteConnection &) {
            // A nonzero count before the increment means another job is still inside this lambda,
            // which marks an overlap.
            if (running.fetch_add(1) != 0)
                overlapped = true;
            {
                std::lock_guard lock(mutex);
                order.push_back(index);
            }
            // The pause widens the window in which overlapping jobs would be caught.
            QThread::usleep(200);
            running.fetch_sub(1);
            return QThread::currentThread()->objectName();
        }));
    }
    // result blocks until each job has run, so order is complete once this loop ends.
    for (auto &future : futures)
        EXPECT_EQ(future.result(), "Tallyro.history.writer");
    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(overlapped);
}

TEST_F(DatabaseQueueTest, TypedErrorReachesTheAwaitingCoroutineOnItsOwnThread)
{
    QEventLoop loop;
    AwaitOutcome outcome;
    // The call returns at the coroutine's first suspension; isDone covers the case where it
    // already ran to its end.
    awaitFailingJob(queue, outcome, loop);
    if (!outcome.isDone)
        loop.exec();
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->description(), "SQLite error 1: no such table: missing");
    EXPECT_EQ(outcome.resumedOn, QThread::currentThread());
    // The queue still serves the next job.
    EXPECT_EQ(queue.performAndWait([](SQLiteConnection &connection) {
        return connection.scalarInt64("SELECT 41 + 1");
    }), 42);
}

TEST_F(DatabaseQueueTest, BusyQueueDoesNotHoldUpAnotherOne)
{
    // A second queue on the same file with its own thread must answer while the first is held on
    // the promise.
    DatabaseQueue reader(folder.filePath("queue.sqlite"), "Tallyro.history.reader", false);
    std::promise<void> release;
    QFuture<void> blocked = queue.perform(
        [gate = release.get_future()](SQLiteConnection &) mutable { gate.wait(); });
    EXPECT_EQ(reader.performAndWait([](SQLiteConnection &connection) {
        return connection.scalarInt64("SELECT 1");
    }), 1);
    // The first job is still waiting on the promise, so the read did not wait behind it.
    EXPECT_FALSE(blocked.isFinished());
    release.set_value();
    blocked.waitForFinished();
}

TEST_F(DatabaseQueueTest, WorkCancelledBeforeItsTurnIsSkipped)
{
    std::promise<void> release;
    // This job holds the worker thread until release is set, so the next two are still queued when
    // cancel runs.
    queue.perform([gate = release.get_future()](SQLiteConnection &) mutable { gate.wait(); });
    std::atomic<bool> ran{false};
    QFuture<int> cancelled = queue.perform([&](SQLiteConnection &) {
        ran = true;
        return 1;
    });
    QFuture<int> kept = queue.perform([](SQLiteConnection &) { return 2; });
    cancelled.cancel();
    release.set_value();
    // kept was queued behind cancelled, so its result shows the queue moved past the skipped job.
    EXPECT_EQ(kept.result(), 2);
    cancelled.waitForFinished();
    EXPECT_FALSE(ran);
    EXPECT_EQ(cancelled.resultCount(), 0);
    // The skipped job gives no result, yet the count of submissions still includes it.
    EXPECT_EQ(queue.submittedCount(), 3u);
}

TEST(DatabaseQueueLifetime, JobsQueuedBeforeReleaseStillRunOnAnOpenConnection)
{
    QTemporaryDir folder;
    QFuture<std::optional<std::int64_t>> last;
    {
        // The sleeping job keeps the thread busy, so the second job is still queued when the queue
        // is destroyed at the closing brace.
        DatabaseQueue queue(folder.filePath("queue.sqlite"), "Tallyro.history.writer", false);
        queue.perform([](SQLiteConnection &) { QThread::msleep(50); });
        last = queue.perform([](SQLiteConnection &connection) {
            return connection.scalarInt64("SELECT 7");
        });
    }
    // The future outlives the queue and still holds the job's answer.
    EXPECT_EQ(last.result(), 7);
}

} // namespace
