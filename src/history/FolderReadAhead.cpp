#include "history/FolderReadAhead.h"

#include <linux/ioprio.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tallyro::history {
namespace {

// The lowest I/O and CPU priority an unprivileged user may choose, for the calling thread
// only. Where the system refuses, reading goes on at the priority it has.
void lowerToIdlePriority()
{
    ::syscall(SYS_ioprio_set, IOPRIO_WHO_PROCESS, 0, IOPRIO_PRIO_VALUE(IOPRIO_CLASS_IDLE, 0));
    const sched_param parameters{};
    ::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &parameters);
}

std::string keyOf(const QByteArray &relativePath)
{
    return relativePath.isEmpty() ? std::string() : relativePath.toStdString() + '/';
}

} // namespace

FolderReadAhead::FolderReadAhead(const FolderReader &reader, Options options)
    : m_reader(reader), m_options(options)
{
    m_pending.push({std::string(), std::nullopt});
    m_threads.reserve(static_cast<std::size_t>(options.threads));
    for (int index = 0; index < options.threads; ++index)
        m_threads.emplace_back([this] { read(); });
}

FolderReadAhead::~FolderReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

FolderListing FolderReadAhead::take(const QByteArray &relativePath)
{
    const std::string key = keyOf(relativePath);
    std::unique_lock lock(m_mutex);
    m_wanted = key;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_failure || m_read.contains(key); });
    m_wanted.reset();
    if (m_failure)
        std::rethrow_exception(m_failure);
    const auto found = m_read.find(key);
    FolderListing listing = std::move(found->second);
    m_read.erase(found);
    m_heldEntries -= listing.entries.size() + 1;
    m_changed.notify_all();
    return listing;
}

// Past the bound only the folder the walk waits for is read, and that is always the
// earliest pending one.
bool FolderReadAhead::canStart() const
{
    return !m_pending.empty()
        && (m_heldEntries < m_options.heldEntriesBound || m_pending.top().key == m_wanted);
}

void FolderReadAhead::read()
{
    if (m_options.runsAtIdlePriority)
        lowerToIdlePriority();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || canStart(); });
        if (m_stopping)
            return;
        Pending folder = m_pending.top();
        m_pending.pop();
        m_heldEntries += 1;
        lock.unlock();
        try {
            const QByteArray path = QByteArray::fromStdString(folder.key).chopped(
                folder.key.empty() ? 0 : 1);
            FolderListing listing = m_reader.read(path, folder.identity);
            lock.lock();
            for (const FolderEntry &entry : listing.entries) {
                if (entry.kind == FolderEntry::Kind::folder)
                    m_pending.push({folder.key + entry.name.toStdString() + '/',
                                    FileIdentity{entry.device, entry.inode}});
            }
            m_heldEntries += listing.entries.size();
            m_read.emplace(std::move(folder.key), std::move(listing));
        } catch (...) {
            if (!lock.owns_lock())
                lock.lock();
            m_failure = std::current_exception();
        }
        m_changed.notify_all();
    }
}

} // namespace tallyro::history
