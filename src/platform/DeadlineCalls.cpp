#include "platform/DeadlineCalls.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace tallyro::platform {

namespace {

using Clock = std::chrono::steady_clock;

struct Worker;

// Where one question stands, for its caller and its worker.
struct Progress {
    std::shared_ptr<Worker> worker;
    std::optional<Clock::time_point> askedAt; // set once its turn came
    bool done = false;                        // its call ran to its end
    bool withdrawn = false;                   // given up before its turn: never asked
};

struct Pending {
    std::function<void()> ask;
    std::shared_ptr<Progress> progress;
};

// The thread that asks one file system, with the questions waiting for it.
struct Worker {
    std::condition_variable posted;
    std::deque<Pending> queue;
    // When the question being asked was put to the file system.
    std::optional<Clock::time_point> askingSince;
};

// Owned by the threads too: one left behind in a file system may outlive every caller.
struct State {
    explicit State(std::chrono::milliseconds idleLife) : idleLife(idleLife) {}

    const std::chrono::milliseconds idleLife;
    std::mutex mutex;
    // A question was asked, or its call ran to its end.
    std::condition_variable changed;
    std::map<QString, std::shared_ptr<Worker>> workers;
    bool closed = false; // no one is left to post questions
};

void runToItsEnd(const std::function<void()> &ask) noexcept
{
    try {
        ask();
    } catch (...) {
        // Counts as no answer.
    }
}

// Waits for a question to ask: false once the worker has been idle for its life, or once no
// one can ask it any more. Decided under the lock questions are posted under, so a question
// is either seen here or posted to a new worker.
bool awaitQuestion(std::unique_lock<std::mutex> &lock, State &state, Worker &worker)
{
    const Clock::time_point idleUntil = Clock::now() + state.idleLife;
    while (worker.queue.empty()) {
        if (state.closed || Clock::now() >= idleUntil)
            return false;
        worker.posted.wait_until(lock, idleUntil);
    }
    return true;
}

void serve(State &state, const QString &key, Worker &worker)
{
    std::unique_lock lock(state.mutex);
    while (awaitQuestion(lock, state, worker)) {
        Pending next = std::move(worker.queue.front());
        worker.queue.pop_front();
        const Clock::time_point now = Clock::now();
        worker.askingSince = now;
        next.progress->askedAt = now;
        state.changed.notify_all();
        lock.unlock();
        runToItsEnd(next.ask);
        // What the call holds may touch its file system as it goes: it goes here, and before
        // the answer is given.
        next.ask = nullptr;
        lock.lock();
        worker.askingSince.reset();
        next.progress->done = true;
        state.changed.notify_all();
    }
    state.workers.erase(key);
}

// False when no thread could be made.
bool startWorker(const std::shared_ptr<State> &state, const QString &key,
                 const std::shared_ptr<Worker> &worker)
{
    try {
        std::thread thread([state, key, worker] {
            ::pthread_setname_np(::pthread_self(), "Tallyro.asking");
            serve(*state, key, *worker);
        });
        thread.detach();
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

} // namespace

// The questions of each file system, asked in turn by a thread of its own.
class DeadlineCalls::Workers {
public:
    explicit Workers(std::chrono::milliseconds idleLife)
        : m_state(std::make_shared<State>(idleLife))
    {
    }

    // Idle workers end now: no one can ask them any more.
    ~Workers()
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->closed = true;
        for (const auto &[key, worker] : m_state->workers)
            worker->posted.notify_all();
    }

    Workers(const Workers &) = delete;
    Workers &operator=(const Workers &) = delete;

    std::vector<bool> ask(std::vector<Question> questions, std::chrono::milliseconds limit)
    {
        // Calls given up before their turn stay with the caller, and go after the lock.
        std::vector<std::function<void()>> givenUp;
        std::vector<std::shared_ptr<Progress>> progress;
        progress.reserve(questions.size());
        std::unique_lock lock(m_state->mutex);
        for (Question &question : questions)
            progress.push_back(post(question));
        for (;;) {
            const Clock::time_point now = Clock::now();
            Clock::time_point wakeAt = Clock::time_point::max();
            bool awaited = false;
            for (const std::shared_ptr<Progress> &each : progress)
                awaited = isAwaited(*each, now, limit, wakeAt, givenUp) || awaited;
            if (!awaited)
                break;
            if (wakeAt == Clock::time_point::max())
                m_state->changed.wait(lock);
            else
                m_state->changed.wait_until(lock, wakeAt);
        }
        std::vector<bool> done;
        done.reserve(progress.size());
        for (const std::shared_ptr<Progress> &each : progress)
            done.push_back(each->done);
        return done;
    }

private:
    // Queues the question for its file system's worker, started when it has none. Called
    // with the lock held; when no thread can be made, the question stays with its caller.
    std::shared_ptr<Progress> post(Question &question)
    {
        const auto progress = std::make_shared<Progress>();
        std::shared_ptr<Worker> &worker = m_state->workers[question.key];
        if (!worker) {
            worker = std::make_shared<Worker>();
            if (!startWorker(m_state, question.key, worker)) {
                m_state->workers.erase(question.key);
                progress->withdrawn = true;
                return progress;
            }
        }
        progress->worker = worker;
        worker->queue.push_back({std::move(question.ask), progress});
        worker->posted.notify_one();
        return progress;
    }

    // Whether the caller still waits for a question; `wakeAt` is moved to when that may
    // change. A question not yet asked is taken back into `givenUp` once the one its file
    // system is kept by has gone unanswered past the limit.
    static bool isAwaited(Progress &progress, Clock::time_point now,
                          std::chrono::milliseconds limit, Clock::time_point &wakeAt,
                          std::vector<std::function<void()>> &givenUp)
    {
        if (progress.done || progress.withdrawn)
            return false;
        const std::optional<Clock::time_point> since =
            progress.askedAt ? progress.askedAt : progress.worker->askingSince;
        if (!since)
            return true; // its worker is between questions and tells when it asks the next
        const Clock::time_point deadline = *since + limit;
        if (now < deadline) {
            wakeAt = std::min(wakeAt, deadline);
            return true;
        }
        if (!progress.askedAt)
            givenUp.push_back(withdraw(progress));
        return false;
    }

    static std::function<void()> withdraw(Progress &progress)
    {
        progress.withdrawn = true;
        std::deque<Pending> &queue = progress.worker->queue;
        const auto pending = std::ranges::find(queue, &progress, [](const Pending &each) {
            return each.progress.get();
        });
        std::function<void()> ask = std::move(pending->ask);
        queue.erase(pending);
        return ask;
    }

    std::shared_ptr<State> m_state;
};

DeadlineCalls::DeadlineCalls(std::chrono::milliseconds limit,
                             std::chrono::milliseconds idleWorkerLife)
    : DeadlineCalls(limit, std::make_shared<Workers>(idleWorkerLife))
{
}

DeadlineCalls::DeadlineCalls(std::chrono::milliseconds limit, std::shared_ptr<Workers> workers)
    : m_limit(limit), m_workers(std::move(workers))
{
}

DeadlineCalls DeadlineCalls::withLimit(std::chrono::milliseconds limit) const
{
    return DeadlineCalls(limit, m_workers);
}

std::vector<bool> DeadlineCalls::askAll(std::vector<Question> questions) const
{
    return m_workers->ask(std::move(questions), m_limit);
}

} // namespace tallyro::platform
