#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace tallyro::platform {

// Asks file systems that may never answer (a FUSE daemon that stopped, a phone, a server
// that went away) and waits for them only up to a time limit. A thread blocked in such a
// system call can't be interrupted, so each call runs on a detached thread of its own and
// is left behind when it does not answer in time. While it stays blocked, later calls with
// the same key are answered "no answer" at once: one hung file system keeps at most one
// thread, however often it is asked.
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
        std::set<QString> keys;
    };

    // False when a call with this key is still blocked.
    bool claim(const QString &key) const;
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
        if (!claim(call.key))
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
