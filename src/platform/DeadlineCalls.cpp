#include "platform/DeadlineCalls.h"

#include <pthread.h>

#include <algorithm>
#include <system_error>
#include <thread>

namespace tallyro::platform {

DeadlineCalls::DeadlineCalls(std::chrono::milliseconds limit)
    : DeadlineCalls(limit, std::make_shared<Busy>())
{
}

DeadlineCalls::DeadlineCalls(std::chrono::milliseconds limit, std::shared_ptr<Busy> busy)
    : m_limit(limit), m_busy(std::move(busy))
{
}

DeadlineCalls DeadlineCalls::withLimit(std::chrono::milliseconds limit) const
{
    return DeadlineCalls(limit, m_busy);
}

std::optional<DeadlineCalls::Clock::time_point>
DeadlineCalls::claim(Busy &busy, const QString &key, std::chrono::milliseconds limit)
{
    std::unique_lock lock(busy.mutex);
    for (;;) {
        const Clock::time_point now = Clock::now();
        const auto running = busy.startedAt.find(key);
        if (running == busy.startedAt.end()) {
            busy.startedAt.emplace(key, now);
            return now;
        }
        // The file system has already kept a question longer than this one may wait.
        const Clock::time_point givenUp = running->second + limit;
        if (now >= givenUp)
            return std::nullopt;
        busy.released.wait_until(lock, givenUp);
    }
}

void DeadlineCalls::release(Busy &busy, const QString &key)
{
    {
        const std::lock_guard lock(busy.mutex);
        busy.startedAt.erase(key);
    }
    busy.released.notify_all();
}

bool DeadlineCalls::startDetached(std::function<void()> body)
{
    try {
        std::thread thread([body = std::move(body)] {
            ::pthread_setname_np(::pthread_self(), "Tallyro.asking");
            body();
        });
        thread.detach();
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

bool DeadlineCalls::isAwaited(const Progress &progress, Clock::time_point now,
                              Clock::time_point &wakeAt) const
{
    if (progress.settled)
        return false;
    if (!progress.askedAt)
        return true; // still waiting for its turn, which ends by itself
    const Clock::time_point deadline = *progress.askedAt + m_limit;
    if (now >= deadline)
        return false;
    wakeAt = std::min(wakeAt, deadline);
    return true;
}

} // namespace tallyro::platform
