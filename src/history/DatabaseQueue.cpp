#include "history/DatabaseQueue.h"

#include <QThread>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tallyro::history {

namespace {

// Linux keeps at most 15 bytes of a thread's name; Qt sees the whole label.
void nameCurrentThread(const QString &label)
{
    QThread::currentThread()->setObjectName(label);
    constexpr qsizetype nativeNameLength = 15;
    pthread_setname_np(pthread_self(), label.right(nativeNameLength).toUtf8().constData());
}

// Database work (a check walks whole drives) is background work: it yields the processor
// to what the user is doing. A failure leaves the default priority, which is harmless.
void lowerCurrentThreadPriority()
{
    constexpr int backgroundNiceness = 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), backgroundNiceness);
}

} // namespace

// Shared by the queue object and its thread, so that work already submitted keeps the
// connection open until it has run, whoever lets go first.
struct DatabaseQueue::Worker {
    QString label;
    std::shared_ptr<SQLiteConnection> connection;
    std::mutex mutex;
    std::condition_variable wakeUp;
    std::deque<std::function<void(SQLiteConnection &)>> jobs;
    std::atomic<std::uint64_t> submitted = 0;
    bool isStopping = false;
    std::thread thread;

    void runJobs()
    {
        nameCurrentThread(label);
        lowerCurrentThreadPriority();
        for (;;) {
            std::function<void(SQLiteConnection &)> job;
            {
                std::unique_lock lock(mutex);
                wakeUp.wait(lock, [this] { return isStopping || !jobs.empty(); });
                if (jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job(*connection);
        }
    }
};

DatabaseQueue::DatabaseQueue(const QString &path, const QString &label, bool readOnly)
    : m_worker(std::make_shared<Worker>())
{
    m_worker->label = label;
    m_worker->connection = SQLiteConnection::open(path, readOnly);
    m_worker->thread = std::thread([worker = m_worker] { worker->runJobs(); });
}

DatabaseQueue::~DatabaseQueue()
{
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->isStopping = true;
    }
    m_worker->wakeUp.notify_one();
    // When the last holder lets go inside a job of this very queue, the thread cannot
    // wait for itself: it runs the remaining jobs and ends on its own.
    if (std::this_thread::get_id() == m_worker->thread.get_id())
        m_worker->thread.detach();
    else
        m_worker->thread.join();
}

const QString &DatabaseQueue::label() const noexcept
{
    return m_worker->label;
}

std::uint64_t DatabaseQueue::submittedCount() const noexcept
{
    return m_worker->submitted.load();
}

void DatabaseQueue::submit(std::function<void(SQLiteConnection &)> job)
{
    ++m_worker->submitted;
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->jobs.push_back(std::move(job));
    }
    m_worker->wakeUp.notify_one();
}

} // namespace tallyro::history
