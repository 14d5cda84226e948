#include "platform/MountChanges.h"

#include <fcntl.h>
#include <poll.h>

namespace tallyro::platform {

MountChanges::MountChanges() : m_table(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC))
{
}

std::uint64_t MountChanges::count()
{
    const std::lock_guard lock(m_mutex);
    pollfd table{m_table.get(), POLLPRI, 0};
    // Flagged (or failing) since the last poll.
    if (m_table.get() < 0 || ::poll(&table, 1, 0) != 0)
        ++m_count;
    return m_count;
}

} // namespace tallyro::platform
