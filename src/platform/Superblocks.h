#pragma once

#include "platform/BlockDevice.h"
#include "platform/DeadlineCalls.h"
#include "platform/KeptWhileTableStays.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tallyro::platform {

// The superblocks of block devices, each read once per device while the mount table stays as
// it was: after a mount or an unmount a device is read again, so a file system made anew on
// it is never taken for the old one. A read waits only up to the time limit, on a thread of
// its own keyed by the device: a disk whose reads hang keeps one thread however often it is
// asked, and what it tells once it answers is kept for the next time.
class Superblocks {
public:
    using Read = std::function<Superblock(const QString &devicePath)>;

    Superblocks(Read read, std::chrono::milliseconds limit);

    // The same devices, kept and read in turn with these, waiting for a read up to `limit`.
    Superblocks withLimit(std::chrono::milliseconds limit) const;

    // What each device's superblock told since the mount table's `change` (see MountChanges),
    // without reading any; absent where it is still to be read.
    std::vector<std::optional<Superblock>> known(const std::vector<UnreadSuperblock> &devices,
                                                 std::uint64_t change) const;

    // What each device's superblock tells; absent where it did not answer in time. Devices not
    // read since the change are asked side by side.
    std::vector<std::optional<Superblock>> of(const std::vector<UnreadSuperblock> &devices,
                                              std::uint64_t change) const;

private:
    using Known = KeptWhileTableStays<Superblock>;

    Read m_read;
    DeadlineCalls m_calls;
    // Shared with the reads, which may outlive this object.
    std::shared_ptr<Known> m_known = std::make_shared<Known>();
};

} // namespace tallyro::platform
