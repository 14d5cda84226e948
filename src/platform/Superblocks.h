#pragma once

#include "platform/BlockDevice.h"
#include "platform/DeadlineCalls.h"

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tallyro::platform {

// The superblocks of block devices, each read once per device, so that a mount or unmount
// elsewhere reads none again. A read waits only up to the time limit, on a thread of its own
// keyed by the device: a disk whose reads hang keeps one thread however often it is asked,
// and what it tells once it answers is kept for the next time.
class Superblocks {
public:
    using Read = std::function<Superblock(const QString &devicePath)>;

    Superblocks(Read read, std::chrono::milliseconds limit);

    // The same devices, kept and read in turn with these, waiting for a read up to `limit`.
    Superblocks withLimit(std::chrono::milliseconds limit) const;

    // What each device's superblock tells; absent where it did not answer in time. Devices not
    // read before are asked side by side.
    std::vector<std::optional<Superblock>>
    of(const std::vector<UnreadSuperblock> &devices) const;

    // Forgets every device but these, the ones still mounted: a new file system made on a
    // device while it was unmounted is read when it is mounted again.
    void keepOnly(const std::vector<UnreadSuperblock> &mounted) const;

private:
    struct Known {
        std::mutex mutex;
        std::map<QString, Superblock> byDevice;

        std::optional<Superblock> find(const QString &device);
        void keep(const QString &device, const Superblock &superblock);
    };

    Read m_read;
    DeadlineCalls m_calls;
    // Shared with the reads, which may outlive this object.
    std::shared_ptr<Known> m_known = std::make_shared<Known>();
};

} // namespace tallyro::platform
