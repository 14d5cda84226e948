#include "platform/DeadlineCalls.h"

#include <pthread.h>

#include <system_error>
#include <thread>

namespace tallyro::platform {

DeadlineCalls::DeadlineCalls(std::chrono::milliseconds limit) : m_limit(limit) {}

bool DeadlineCalls::claim(const QString &key) const
{
    const std::lock_guard lock(m_busy->mutex);
    return m_busy->keys.insert(key).second;
}

void DeadlineCalls::release(const std::shared_ptr<Busy> &busy, const QString &key)
{
    const std::lock_guard lock(busy->mutex);
    busy->keys.erase(key);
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
