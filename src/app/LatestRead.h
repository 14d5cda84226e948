#pragma once

#include <QFuture>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tallyro::app {

// The latest read of one of the model's lists: what it was asked for, and the queued work
// that a newer read makes useless. A list is read once per key; only the latest read may
// assign it.
template<typename Key>
class LatestRead {
public:
    // Whether the latest read, under way or done, was made for `key`.
    bool isFor(const Key &key) const { return m_key == key; }

    // Starts a read for `key`; the work still queued for the one before is cancelled. Answers
    // the serial number that tells whether this read is still the latest when it ends.
    std::uint64_t begin(Key key)
    {
        cancelQueued();
        m_key = std::move(key);
        return ++m_serial;
    }
    // Queued work of the read begun last.
    void add(QFuture<void> work) { m_queued.push_back(std::move(work)); }

    bool isLatest(std::uint64_t serial) const { return serial == m_serial; }
    // After a failed read: the next request for the same key reads again.
    void forget(std::uint64_t serial)
    {
        if (isLatest(serial))
            m_key.reset();
    }
    // Another source took over: no read under way may assign any more.
    void drop()
    {
        cancelQueued();
        m_key.reset();
        ++m_serial;
    }

private:
    void cancelQueued()
    {
        for (QFuture<void> &work : m_queued)
            work.cancel();
        m_queued.clear();
    }

    std::optional<Key> m_key;
    std::uint64_t m_serial = 0;
    std::vector<QFuture<void>> m_queued;
};

} // namespace tallyro::app
