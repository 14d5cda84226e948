#include "history/FolderReadAhead.h"

#include "history/BackgroundPriority.h"
#include "history/CancellationError.h"
#include "history/FileIdentity.h"
#include "history/FolderAncestry.h"
#include "history/SilentDevices.h"
#include "history/SilentFileSystemError.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace tallyro::history {
namespace {

using Clock = std::chrono::steady_clock;

// How long a stopped walk waits for a call still under way before leaving it behind.
constexpr std::chrono::milliseconds stopGrace{1000};

std::string keyOf(const QByteArray &relativePath)
{
    return relativePath.isEmpty() ? std::string() : relativePath.toStdString() + '/';
}

} // namespace

class FolderReadAhead::Readers {
public:
    Readers(std::shared_ptr<const FolderReader> reader, Options options)
        : m_reader(std::move(reader)), m_options(options)
    {
        m_pending.push({.key = std::string()});
    }

    // Each thread holds the readers until it ends.
    static std::vector<std::thread> start(const std::shared_ptr<Readers> &readers)
    {
        std::vector<std::thread> threads;
        threads.reserve(static_cast<std::size_t>(readers->m_options.threads));
        for (int index = 0; index < readers->m_options.threads; ++index) {
            {
                const std::lock_guard lock(readers->m_mutex);
                ++readers->m_running;
            }
            try {
                threads.emplace_back([readers] { readers->read(); });
            } catch (...) {
                readers->stop();
                {
                    const std::lock_guard lock(readers->m_mutex);
                    --readers->m_running;
                }
                // Those started end on their own once stopped: nobody waits for them.
                for (std::thread &thread : threads)
                    thread.detach();
                throw;
            }
        }
        return threads;
    }

    FolderListing take(const QByteArray &relativePath);
    // Under the mutex, so that no thread misses it between testing and waiting.
    void stop();
    // The user's stop: threads still inside a call are waited for only briefly.
    void cancel();
    // False when a thread was left behind inside a call.
    bool awaitThreads();

private:
    // A wide folder listed, whose parts are being read.
    struct WideFolder {
        FolderReader::Listed listed;
        std::size_t partsLeft;
    };

    // A folder to read, or a part of a wide one, ordered by the folder's path with "/"
    // appended (the walk's own order), then by part.
    struct Pending {
        std::string key;
        std::optional<FileIdentity> identity = {};
        std::shared_ptr<const FolderAncestry> ancestry = {};
        std::shared_ptr<WideFolder> wide = {}; // set for a part
        std::size_t part = 0;
        bool operator>(const Pending &other) const
        {
            return std::tie(key, part) > std::tie(other.key, other.part);
        }
    };

    void read();
    // Both called with the lock held, and return with it held.
    void readFolder(std::unique_lock<std::mutex> &lock, Pending folder,
                    const std::stop_token &stopping);
    void readPart(std::unique_lock<std::mutex> &lock, const Pending &part,
                  const std::stop_token &stopping);
    // Hands a folder read to the walk, its folders to the threads. Called without the lock,
    // returns with it held.
    void publish(std::unique_lock<std::mutex> &lock, std::string key,
                 FolderReader::Reading reading, const std::stop_token &stopping);
    bool canStart() const;
    // Waits, with the lock held, until `done` or until a call under way has had no answer,
    // nor has another started, for `limit` since `since`; false for the latter. While no call
    // is under way the threads are only slow (a busy machine gives threads at background
    // priority little time), which is never taken for silence.
    template<typename Done>
    bool waitWhileAnswering(std::unique_lock<std::mutex> &lock, Clock::time_point since,
                            std::chrono::milliseconds limit, Done done);

    const std::shared_ptr<const FolderReader> m_reader;
    const Options m_options;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> m_pending;
    std::unordered_map<std::string, FolderListing> m_read;
    std::size_t m_heldEntries = 0; // entries read and not taken yet, plus one per folder
    std::optional<std::string> m_wanted;
    std::exception_ptr m_failure;
    // Requested, under the mutex, when the flag is raised or the read-ahead ends.
    std::stop_source m_stopping;
    bool m_cancelled = false;
    int m_running = 0; // threads not ended
    int m_asking = 0;  // threads inside a call to the file system
    Clock::time_point m_lastCall = Clock::now();
    std::unique_ptr<SilentDevices::Mark> m_silence; // once a thread is left behind
};

FolderReadAhead::FolderReadAhead(std::shared_ptr<const FolderReader> reader,
                                 const CancellationFlag &cancellation, Options options)
    : m_readers(std::make_shared<Readers>(std::move(reader), options))
{
    m_onCancel.emplace(cancellation.token(), [readers = m_readers] { readers->cancel(); });
    m_threads = Readers::start(m_readers);
}

// Threads that ended are joined: once the walk is over none of them still runs at its
// priority or holds its root open, so the drive can be unmounted at once.
FolderReadAhead::~FolderReadAhead()
{
    m_onCancel.reset(); // waits for a raise under way
    m_readers->stop();
    const bool ended = m_readers->awaitThreads();
    for (std::thread &thread : m_threads) {
        if (ended)
            thread.join();
        else
            thread.detach();
    }
}

FolderListing FolderReadAhead::take(const QByteArray &relativePath)
{
    return m_readers->take(relativePath);
}

FolderListing FolderReadAhead::Readers::take(const QByteArray &relativePath)
{
    const std::string key = keyOf(relativePath);
    std::unique_lock lock(m_mutex);
    m_wanted = key;
    m_changed.notify_all();
    const bool answered = waitWhileAnswering(lock, Clock::now(), m_options.silenceLimit, [&] {
        return m_failure || m_read.contains(key) || m_stopping.stop_requested();
    });
    m_wanted.reset();
    if (!answered)
        throw SilentFileSystemError();
    if (m_failure)
        std::rethrow_exception(m_failure);
    const auto found = m_read.find(key);
    if (found == m_read.end())
        throw CancellationError();
    FolderListing listing = std::move(found->second);
    m_read.erase(found);
    m_heldEntries -= listing.entries.size() + 1;
    m_changed.notify_all();
    return listing;
}

template<typename Done>
bool FolderReadAhead::Readers::waitWhileAnswering(std::unique_lock<std::mutex> &lock,
                                                  Clock::time_point since,
                                                  std::chrono::milliseconds limit, Done done)
{
    for (;;) {
        if (done())
            return true;
        if (m_asking == 0) {
            m_changed.wait(lock);
            continue;
        }
        const Clock::time_point heard = std::max({since, m_lastCall, m_reader->lastAnswer()});
        if (Clock::now() - heard >= limit)
            return false;
        m_changed.wait_until(lock, heard + limit);
    }
}

// Threads that wait for work end at once; one inside a call is waited for while the file
// system still answers, and after the user's stop no longer than an answering one takes, so
// a stop during a hang is not held up by it.
bool FolderReadAhead::Readers::awaitThreads()
{
    std::unique_lock lock(m_mutex);
    const std::chrono::milliseconds limit =
        m_cancelled ? std::min(m_options.silenceLimit, stopGrace) : m_options.silenceLimit;
    if (waitWhileAnswering(lock, m_lastCall, limit, [this] { return m_running == 0; }))
        return true;
    m_silence = std::make_unique<SilentDevices::Mark>(m_reader->device());
    return false;
}

// Past the bound only the folder the walk waits for is read, and that is always the
// earliest pending one.
bool FolderReadAhead::Readers::canStart() const
{
    return !m_pending.empty()
        && (m_heldEntries < m_options.heldEntriesBound || m_pending.top().key == m_wanted);
}

void FolderReadAhead::Readers::cancel()
{
    {
        const std::lock_guard lock(m_mutex);
        m_cancelled = true;
    }
    stop();
}

void FolderReadAhead::Readers::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping.request_stop();
    }
    m_changed.notify_all();
}

void FolderReadAhead::Readers::read()
{
    if (m_options.runsInBackground)
        lowerToBackgroundPriority();
    const std::stop_token stopping = m_stopping.get_token();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return stopping.stop_requested() || canStart(); });
        if (stopping.stop_requested())
            break;
        Pending next = m_pending.top();
        m_pending.pop();
        ++m_asking;
        m_lastCall = Clock::now();
        if (m_asking == 1)
            m_changed.notify_all(); // a wait for an answer starts counting
        try {
            if (next.wide)
                readPart(lock, next, stopping);
            else
                readFolder(lock, std::move(next), stopping);
        } catch (...) {
            if (!lock.owns_lock())
                lock.lock();
            m_failure = std::current_exception();
        }
        --m_asking;
        m_changed.notify_all();
    }
    --m_running;
    m_changed.notify_all();
}
void FolderReadAhead::Readers::readFolder(std::unique_lock<std::mutex> &lock, Pending folder,
                                 const std::stop_token &stopping)
{
    m_heldEntries += 1;
    lock.unlock();
    const QByteArray path =
        QByteArray::fromStdString(folder.key).chopped(folder.key.empty() ? 0 : 1);
    FolderReader::Listed listed = m_reader->list(path, folder.identity, folder.ancestry, stopping);
    const std::size_t perPart = std::max<std::size_t>(m_options.entriesPerPart, 1);
    if (listed.size() <= perPart) {
        m_reader->readStatus(listed, 0, listed.size(), stopping);
        publish(lock, std::move(folder.key), FolderReader::finish(std::move(listed), stopping),
                stopping);
        return;
    }
    const std::size_t parts = (listed.size() + perPart - 1) / perPart;
    const auto wide = std::make_shared<WideFolder>(std::move(listed), parts);
    lock.lock();
    for (std::size_t part = 0; part < parts; ++part)
        m_pending.push({.key = folder.key, .wide = wide, .part = part});
}

void FolderReadAhead::Readers::readPart(std::unique_lock<std::mutex> &lock, const Pending &part,
                               const std::stop_token &stopping)
{
    lock.unlock();
    WideFolder &wide = *part.wide;
    const std::size_t perPart = std::max<std::size_t>(m_options.entriesPerPart, 1);
    const std::size_t begin = part.part * perPart;
    m_reader->readStatus(wide.listed, begin, std::min(begin + perPart, wide.listed.size()),
                        stopping);
    lock.lock();
    if (--wide.partsLeft > 0)
        return;
    lock.unlock(); // the last part read: nobody else touches the folder now
    publish(lock, part.key, FolderReader::finish(std::move(wide.listed), stopping), stopping);
}

void FolderReadAhead::Readers::publish(std::unique_lock<std::mutex> &lock, std::string key,
                              FolderReader::Reading reading, const std::stop_token &stopping)
{
    lock.lock();
    if (stopping.stop_requested())
        return; // the listing may be cut short, and nobody takes it
    for (const FolderEntry &entry : reading.listing.entries) {
        if (entry.kind == FolderEntry::Kind::folder)
            m_pending.push({.key = key + entry.name.toStdString() + '/',
                            .identity = FileIdentity{entry.device, entry.inode},
                            .ancestry = reading.inside});
    }
    m_heldEntries += reading.listing.entries.size();
    m_read.emplace(std::move(key), std::move(reading.listing));
}

} // namespace tallyro::history
