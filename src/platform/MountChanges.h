#pragma once

#include "platform/FileDescriptor.h"

#include <cstdint>
#include <mutex>

namespace tallyro::platform {

// Counts the changes of the kernel's mount table (a mount or an unmount anywhere), as the
// kernel flags them on an open mountinfo file. A file system unmounted and mounted again may
// come back under the same mount ID, so only the count tells that it is not the one seen.
class MountChanges {
public:
    MountChanges();

    // Rises whenever the table changed since the last call; every call counts one when the
    // mount table can't be watched.
    std::uint64_t count();

private:
    std::mutex m_mutex;
    FileDescriptor m_table;
    std::uint64_t m_count = 0;
};

} // namespace tallyro::platform
