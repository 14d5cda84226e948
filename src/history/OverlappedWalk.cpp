#include "history/OverlappedWalk.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include <linux/ioprio.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tallyro::history {

namespace {

// A few batches in flight keep both threads busy; more would only hold memory.
constexpr std::size_t channelCapacity = 4;

// Thrown on the helper thread once the calling side has given up.
struct WalkAbandoned {};

// Carries the walk's batches and progress from the helper thread to the calling one.
class BatchChannel : public ScanSink {
public:
    struct Item {
        std::vector<ScanEntry> batch;
        std::optional<ScanProgress> progress;
    };

    void flush(const std::vector<ScanEntry> &batch) override { put({batch, std::nullopt}); }
    void progress(const ScanProgress &progress) override { put({{}, progress}); }

    void finish()
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        m_changed.notify_all();
    }

    void abandon()
    {
        const std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_changed.notify_all();
    }

    // The next item, or none once the walk has finished and everything was taken.
    std::optional<Item> take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_items.empty() || m_finished; });
        if (m_items.empty())
            return std::nullopt;
        Item item = std::move(m_items.front());
        m_items.pop_front();
        m_changed.notify_all();
        return item;
    }

private:
    void put(Item item)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_items.size() < channelCapacity || m_abandoned; });
        if (m_abandoned)
            throw WalkAbandoned();
        m_items.push_back(std::move(item));
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Item> m_items;
    bool m_finished = false;
    bool m_abandoned = false;
};

// The lowest I/O and CPU priority an unprivileged user may choose, for the calling
// thread only. Where the system refuses, the walk goes on at the priority it has.
void lowerToIdlePriority()
{
    ::syscall(SYS_ioprio_set, IOPRIO_WHO_PROCESS, 0, IOPRIO_PRIO_VALUE(IOPRIO_CLASS_IDLE, 0));
    const sched_param parameters{};
    ::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &parameters);
}

} // namespace

ScanReport walkTreeOverlapped(const QString &root, const ScanRules &rules,
                              const CancellationFlag &cancellation, ScanSink &sink,
                              WalkOptions options)
{
    BatchChannel channel;
    ScanReport report;
    std::exception_ptr walkError;
    std::thread helper([&] {
        try {
            if (options.runsAtIdlePriority)
                lowerToIdlePriority();
            // Changing directory is safe only once no other thread shares this one's.
            WalkOptions own = options;
            own.changesDirectory = ::unshare(CLONE_FS) == 0;
            report = walkTree(root, rules, cancellation, channel, own);
        } catch (...) {
            walkError = std::current_exception();
        }
        channel.finish();
    });
    try {
        while (std::optional<BatchChannel::Item> item = channel.take()) {
            if (item->progress)
                sink.progress(*item->progress);
            else
                sink.flush(item->batch);
        }
    } catch (...) {
        channel.abandon();
        helper.join();
        throw;
    }
    helper.join();
    if (walkError)
        std::rethrow_exception(walkError);
    return report;
}

} // namespace tallyro::history
