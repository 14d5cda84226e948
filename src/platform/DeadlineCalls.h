#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace tallyro::platform {

// Asks file systems that may never answer (a FUSE daemon that stopped, a phone, a server
// that went away) and waits for them only up to a time limit. A thread blocked in such a
// system call can't be interrupted, so each call runs on a detached thread of its own and
// is left behind when it does not answer in time. Calls with the same key take turns: a
// later one waits while an earlier one is still within the later one's limit, and its own
// limit counts from when its turn comes. Once a call has gone unanswered for longer than
// a later one's limit, that later one is answered "no answer" at once while it stays
// blocked. So one hung file system keeps at most one thread, however often it is asked,
// and a question that merely overlaps another is never taken for a hung one.
class DeadlineCalls {
public:
    template<typename T>
    struct Call {
        // The file system asked; calls with equal keys never run at the same time.
        QString key;
        std::function<T()> ask;
    };

    explicit DeadlineCalls(std::chrono::milliseconds limit);

    std::chrono::milliseconds limit() const noexcept { return m_limit; }

    // Calls with another limit that take turns with these.
    DeadlineCalls withLimit(std::chrono::milliseconds limit) const;

    // Runs the calls side by side and waits for all of them, each no longer than its turn
    // and the limit. An answer that did not come in time, and a call that threw, are absent.
    // The calls must hold what they use: they may outlive this object.
    template<typename T>
    std::vector<std::optional<T>> ask(std::vector<Call<T>> calls) const;

private:
    using Clock = std::chrono::steady_clock;

    struct Busy {
        std::mutex mutex;
        std::condition_variable released;
        // When each call still running was put to its file system.
        std::map<QString, Clock::time_point> startedAt;
    };

    // Where one call stands, for the caller waiting for it.
    struct Progress {
        std::optional<Clock::time_point> askedAt; // set once its turn came
        bool settled = false;                     // answered, failed or given up
    };

    DeadlineCalls(std::chrono::milliseconds limit, std::shared_ptr<Busy> busy);

    // Waits for the key's turn and takes it: when it came. Absent when a call with this key
    // has gone unanswered for longer than `limit`.
    static std::optional<Clock::time_point> claim(Busy &busy, const QString &key,
                                                  std::chrono::milliseconds limit);
    static void release(Busy &busy, const QString &key);
    // False when no thread could be made.
    static bool startDetached(std::function<void()> body);
    // Whether the caller still waits for a call: it has not settled, and is not past its
    // limit. `wakeAt` is moved to its limit when that comes earlier.
    bool isAwaited(const Progress &progress, Clock::time_point now,
                   Clock::time_point &wakeAt) const;

    std::chrono::milliseconds m_limit;
    std::shared_ptr<Busy> m_busy;
};

template<typename T>
std::vector<std::optional<T>> DeadlineCalls::ask(std::vector<Call<T>> calls) const
{
    struct Answers {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::optional<T>> values;
        std::vector<Progress> progress;
    };
    const auto answers = std::make_shared<Answers>();
    answers->values.resize(calls.size());
    answers->progress.resize(calls.size());
    for (std::size_t index = 0; index < calls.size(); ++index) {
        Call<T> &call = calls[index];
        const bool started = startDetached([answers, busy = m_busy, limit = m_limit,
                                            key = call.key, ask = std::move(call.ask), index] {
            const std::optional<Clock::time_point> turn = claim(*busy, key, limit);
            if (turn) {
                {
                    const std::lock_guard lock(answers->mutex);
                    answers->progress[index].askedAt = *turn;
                }
                answers->changed.notify_all();
            }
            std::optional<T> value;
            try {
                if (turn)
                    value = ask();
            } catch (...) {
                // Counts as no answer.
            }
            if (turn)
                release(*busy, key);
            const std::lock_guard lock(answers->mutex);
            answers->values[index] = std::move(value);
            answers->progress[index].settled = true;
            answers->changed.notify_all();
        });
        if (!started) {
            const std::lock_guard lock(answers->mutex);
            answers->progress[index].settled = true;
        }
    }
    std::unique_lock lock(answers->mutex);
    for (;;) {
        const Clock::time_point now = Clock::now();
        Clock::time_point wakeAt = Clock::time_point::max();
        bool awaited = false;
        for (const Progress &progress : answers->progress)
            awaited = isAwaited(progress, now, wakeAt) || awaited;
        if (!awaited)
            break;
        if (wakeAt == Clock::time_point::max())
            answers->changed.wait(lock);
        else
            answers->changed.wait_until(lock, wakeAt);
    }
    std::vector<std::optional<T>> values;
    values.reserve(calls.size());
    for (std::size_t index = 0; index < calls.size(); ++index) {
        const Progress &progress = answers->progress[index];
        values.push_back(progress.settled ? answers->values[index] : std::nullopt);
    }
    return values;
}

} // namespace tallyro::platform
