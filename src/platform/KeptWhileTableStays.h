#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace tallyro::platform {

// Facts read from the system about what is mounted, each kept while the mount table stays as
// it was: tables of hundreds of mounts are common, and reading every mount's facts again for
// each question would cost as much as the questions. After a mount, an unmount or a remount
// (a rise of the table's count of changes, see MountChanges) each is read again. Safe on any
// thread.
template<typename Value>
class KeptWhileTableStays {
public:
    // What was kept under `key` at the table's `change`; absent when it is still to be read.
    std::optional<Value> find(const QString &key, std::uint64_t change)
    {
        const std::lock_guard lock(m_mutex);
        if (change != m_change)
            return std::nullopt;
        const auto found = m_byKey.find(key);
        if (found == m_byKey.end())
            return std::nullopt;
        return found->second;
    }

    // A value read at an older table than the one last kept tells nothing now; one read at a
    // newer table makes every other stale.
    void keep(const QString &key, const Value &value, std::uint64_t change)
    {
        const std::lock_guard lock(m_mutex);
        if (change < m_change)
            return;
        if (change > m_change) {
            m_byKey.clear();
            m_change = change;
        }
        m_byKey.insert_or_assign(key, value);
    }

private:
    std::mutex m_mutex;
    std::uint64_t m_change = 0;
    std::map<QString, Value> m_byKey;
};

} // namespace tallyro::platform
