#include "checking/DecisionThreads.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace tallyro::checking {

namespace {

// How long a free thread waits for another decision before it ends.
constexpr std::chrono::seconds idleLife{10};

// Owned by the threads too: one held by a drive may outlive every caller.
struct Threads {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> decisions;
    int free = 0; // threads waiting for a decision
};

void serve(Threads &threads)
{
    std::unique_lock lock(threads.mutex);
    for (;;) {
        ++threads.free;
        const bool posted = threads.posted.wait_for(
            lock, idleLife, [&] { return !threads.decisions.empty(); });
        --threads.free;
        if (!posted)
            return;
        std::function<void()> decide = std::move(threads.decisions.front());
        threads.decisions.pop_front();
        lock.unlock();
        decide();
        // What the decision holds goes before the thread waits again.
        decide = nullptr;
        lock.lock();
    }
}

} // namespace

void DecisionThreads::run(std::function<void()> decide)
{
    static const auto threads = std::make_shared<Threads>();
    std::unique_lock lock(threads->mutex);
    threads->decisions.push_back(std::move(decide));
    // Each free thread takes one of the decisions waiting.
    if (std::ssize(threads->decisions) <= threads->free) {
        threads->posted.notify_one();
        return;
    }
    try {
        std::thread([state = threads] {
            ::pthread_setname_np(::pthread_self(), "Tallyro.access");
            serve(*state);
        }).detach();
    } catch (const std::system_error &) {
        std::function<void()> here = std::move(threads->decisions.back());
        threads->decisions.pop_back();
        lock.unlock();
        here();
    }
}

} // namespace tallyro::checking
