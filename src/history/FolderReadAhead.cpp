#include "history/FolderReadAhead.h"

#include "history/BackgroundPriority.h"
#include "history/CancellationError.h"

namespace tallyro::history {
namespace {

std::string keyOf(const QByteArray &relativePath)
{
    return relativePath.isEmpty() ? std::string() : relativePath.toStdString() + '/';
}

} // namespace

FolderReadAhead::FolderReadAhead(const FolderReader &reader,
                                 const CancellationFlag &cancellation, Options options)
    : m_reader(reader), m_options(options)
{
    m_pending.push({std::string(), std::nullopt, nullptr});
    m_onCancel.emplace(cancellation.token(), [this] { stop(); });
    m_threads.reserve(static_cast<std::size_t>(options.threads));
    for (int index = 0; index < options.threads; ++index)
        m_threads.emplace_back([this] { read(); });
}

FolderReadAhead::~FolderReadAhead()
{
    m_onCancel.reset(); // waits for a raise under way
    stop();
    for (std::thread &thread : m_threads)
        thread.join();
}

FolderListing FolderReadAhead::take(const QByteArray &relativePath)
{
    const std::string key = keyOf(relativePath);
    std::unique_lock lock(m_mutex);
    m_wanted = key;
    m_changed.notify_all();
    m_changed.wait(lock, [&] {
        return m_failure || m_read.contains(key) || m_stopping.stop_requested();
    });
    m_wanted.reset();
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

// Past the bound only the folder the walk waits for is read, and that is always the
// earliest pending one.
bool FolderReadAhead::canStart() const
{
    return !m_pending.empty()
        && (m_heldEntries < m_options.heldEntriesBound || m_pending.top().key == m_wanted);
}

// Under the mutex, so that no thread misses it between testing and waiting.
void FolderReadAhead::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping.request_stop();
    }
    m_changed.notify_all();
}

void FolderReadAhead::read()
{
    if (m_options.runsInBackground)
        lowerToBackgroundPriority();
    const std::stop_token stopping = m_stopping.get_token();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return stopping.stop_requested() || canStart(); });
        if (stopping.stop_requested())
            return;
        Pending folder = m_pending.top();
        m_pending.pop();
        m_heldEntries += 1;
        lock.unlock();
        try {
            const QByteArray path = QByteArray::fromStdString(folder.key).chopped(
                folder.key.empty() ? 0 : 1);
            FolderReader::Reading reading =
                m_reader.read(path, folder.identity, folder.ancestry, stopping);
            lock.lock();
            if (stopping.stop_requested())
                return; // the listing may be cut short, and nobody takes it
            for (const FolderEntry &entry : reading.listing.entries) {
                if (entry.kind == FolderEntry::Kind::folder)
                    m_pending.push({folder.key + entry.name.toStdString() + '/',
                                    FileIdentity{entry.device, entry.inode}, reading.inside});
            }
            m_heldEntries += reading.listing.entries.size();
            m_read.emplace(std::move(folder.key), std::move(reading.listing));
        } catch (...) {
            if (!lock.owns_lock())
                lock.lock();
            m_failure = std::current_exception();
        }
        m_changed.notify_all();
    }
}

} // namespace tallyro::history
