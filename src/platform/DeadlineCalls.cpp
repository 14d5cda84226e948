#include "platform/DeadlineCalls.h"

#include <pthread.h>

#include <algorithm>
#include <system_error>
#include <thread>

namespace tallyro::platform {

DeadlineCalls::DeadlineCalls(std::chrono::milliseconds limit) : m_limit(limit) {}

bool DeadlineCalls::claim(const QString &key,
                          std::chrono::steady_clock::time_point deadline) const
{
    std::unique_lock lock(m_busy->mutex);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        const auto running = m_busy->startedAt.find(key);
        if (running == m_busy->startedAt.end()) {
            m_busy->startedAt.emplace(key, now);
            return true;
        }
        const auto overrun = running->second + m_limit;
        if (now >= overrun || now >= deadline)
            return false;
        m_busy->released.wait_until(lock, std::min(overrun, deadline));
    }
}

void DeadlineCalls::release(const std::shared_ptr<Busy> &busy, const QString &key)
{
    {
        const std::lock_guard lock(busy->mutex);
        busy->startedAt.erase(key);
    }
    busy->released.notify_all();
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

} // namespace tallyro::platform
