/*
 * Counts live ExitDelay objects in one process-wide counter guarded by a mutex, so exit code can
 * ask whether any remain or block until the last destructor has run.
 */
#include "platform/ExitDelay.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace tallyro::platform {

namespace {

struct Alive {
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t count = 0;
};

// Never destroyed: a thread that outlives main may still end its delay.
Alive &alive()
{
    static Alive *const instance = new Alive;
    return *instance;
}

} // namespace

ExitDelay::ExitDelay()
{
    const std::lock_guard lock(alive().mutex);
    ++alive().count;
}

ExitDelay::~ExitDelay()
{
    {
        const std::lock_guard lock(alive().mutex);
        --alive().count;
    }
    // Notified after unlocking, so a woken waiter can take the mutex at once and see the new
    // count.
    alive().ended.notify_all();
}

bool ExitDelay::anyAlive()
{
    const std::lock_guard lock(alive().mutex);
    return alive().count > 0;
}

void ExitDelay::waitUntilNoneAlive()
{
    std::unique_lock lock(alive().mutex);
    alive().ended.wait(lock, [] { return alive().count == 0; });
}

} // namespace tallyro::platform
