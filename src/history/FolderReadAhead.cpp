#include "history/FolderReadAhead.h"

#include "history/BackgroundPriority.h"
#include "history/CancellationError.h"

#include <algorithm>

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
    m_pending.push({.key = std::string()});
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
        Pending next = m_pending.top();
        m_pending.pop();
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
        m_changed.notify_all();
    }
}

void FolderReadAhead::readFolder(std::unique_lock<std::mutex> &lock, Pending folder,
                                 const std::stop_token &stopping)
{
    m_heldEntries += 1;
    lock.unlock();
    const QByteArray path =
        QByteArray::fromStdString(folder.key).chopped(folder.key.empty() ? 0 : 1);
    FolderReader::Listed listed = m_reader.list(path, folder.identity, folder.ancestry, stopping);
    const std::size_t perPart = std::max<std::size_t>(m_options.entriesPerPart, 1);
    if (listed.size() <= perPart) {
        m_reader.readStatus(listed, 0, listed.size(), stopping);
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

void FolderReadAhead::readPart(std::unique_lock<std::mutex> &lock, const Pending &part,
                               const std::stop_token &stopping)
{
    lock.unlock();
    WideFolder &wide = *part.wide;
    const std::size_t perPart = std::max<std::size_t>(m_options.entriesPerPart, 1);
    const std::size_t begin = part.part * perPart;
    m_reader.readStatus(wide.listed, begin, std::min(begin + perPart, wide.listed.size()),
                        stopping);
    lock.lock();
    if (--wide.partsLeft > 0)
        return;
    lock.unlock(); // the last part read: nobody else touches the folder now
    publish(lock, part.key, FolderReader::finish(std::move(wide.listed), stopping), stopping);
}

void FolderReadAhead::publish(std::unique_lock<std::mutex> &lock, std::string key,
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
