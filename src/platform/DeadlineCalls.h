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
// later one waits while an earlier one is still within the limit, and once a call has
// overrun the limit, later ones are answered "no answer" at once while it stays blocked.
// So one hung file system keeps at most one thread, however often it is asked, and a
// question that merely overlaps another is never taken for a hung one.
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

    // Runs the calls side by side and waits for all of them, together no longer than the
    // limit. An answer that did not come in time, and a call that threw, are absent. The
    // calls must hold what they use: they may outlive this object.
    template<typename T>
    std::vector<std::optional<T>> ask(std::vector<Call<T>> calls) const;

private:
    struct Busy {
        std::mutex mutex;
        std::condition_variable released;
        // When each call still running started.
        std::map<QString, std::chrono::steady_clock::time_point> startedAt;
    };

    // Waits, up to `deadline`, for the key's turn. False when a call with this key has overrun
    // the limit and is still blocked, or the turn didn't come in time.
    bool claim(const QString &key, std::chrono::steady_clock::time_point deadline) const;
    static void release(const std::shared_ptr<Busy> &busy, const QString &key);
    // False when no thread could be made.
    static bool startDetached(std::function<void()> body);

    std::chrono::milliseconds m_limit;
    std::shared_ptr<Busy> m_busy = std::make_shared<Busy>();
};

template<typename T>
std::vector<std::optional<T>> DeadlineCalls::ask(std::vector<Call<T>> calls) const
{
    struct Answers {
        std::mutex mutex;
        std::condition_variable arrived;
        std::vector<std::optional<T>> values;
        std::size_t pending = 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + m_limit;
    const auto answers = std::make_shared<Answers>();
    answers->values.resize(calls.size());
    for (std::size_t index = 0; index < calls.size(); ++index) {
        Call<T> &call = calls[index];
        if (!claim(call.key, deadline))
            continue;
        {
            const std::lock_guard lock(answers->mutex);
            ++answers->pending;
        }
        const bool started = startDetached([answers, busy = m_busy, key = call.key,
                                            ask = std::move(call.ask), index] {
            std::optional<T> value;
            try {
                value = ask();
            } catch (...) {
                // Counts as no answer.
            }
            release(busy, key);
            const std::lock_guard lock(answers->mutex);
            answers->values[index] = std::move(value);
            --answers->pending;
            answers->arrived.notify_all();
        });
        if (!started) {
            release(m_busy, call.key);
            const std::lock_guard lock(answers->mutex);
            --answers->pending;
        }
    }
    std::unique_lock lock(answers->mutex);
    answers->arrived.wait_until(lock, deadline, [&answers] { return answers->pending == 0; });
    return answers->values;
}

} // namespace tallyro::platform
