#pragma once

#include "platform/Bookmark.h"
#include "platform/MountEntry.h"
#include "platform/SeenPath.h"

#include <QByteArray>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace tallyro::checking {

// Remembers the listings of a folder that did not find a saved folder among its entries, while
// that folder stays as it was, so a location's folder that stays missing is not searched for
// again at every decision: a parent of hundreds of thousands of folders costs one statx then.
// Safe to use from any thread; it forgets the oldest listings beyond its capacity.
class FruitlessListings {
public:
    using Listing = std::function<std::optional<platform::SeenPath>()>;

    // A parent changed less than `settleTime` before it is listed is not remembered: a change
    // within its file system's clock tick may keep its times.
    explicit FruitlessListings(std::size_t capacity = 4096,
                               std::chrono::milliseconds settleTime = std::chrono::seconds(1));

    // The listings of every decision.
    static FruitlessListings &shared();

    // What `list` finds of `saved` in `parent`, or nothing without listing when an earlier
    // listing found nothing and the parent, the mount it is seen through and the mounts on
    // its entries are as they were then. Reads the parent's file system: ask it within its
    // drive's answer limit.
    std::optional<platform::SeenPath>
    search(const QByteArray &parent, const platform::Bookmark::Saved &saved,
           const std::vector<platform::MountEntry> &table, const Listing &list);

private:
    // What tells that a folder may list something else: its own numbers and times (an entry
    // made, removed or renamed changes its modification and change times) and the mounts that
    // show it and its entries.
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        std::vector<platform::MountEntry> mounts;

        bool operator==(const Stamp &) const = default;
    };
    struct Key {
        QByteArray parent;
        QString savedPath;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::optional<platform::Bookmark::MountPlace> mount;

        bool operator<(const Key &other) const;
    };

    std::optional<Stamp> stampOf(const QByteArray &parent,
                                 const std::vector<platform::MountEntry> &table) const;
    void remember(Key key, Stamp stamp);

    const std::size_t m_capacity;
    const std::chrono::milliseconds m_settleTime;
    std::mutex m_mutex;
    std::map<Key, Stamp> m_fruitless;
    // The keys in the order they were first remembered, the oldest first.
    std::deque<Key> m_order;
};

} // namespace tallyro::checking
