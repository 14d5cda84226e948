/*
 * Reads superblocks through a cache shared with every read and keyed by device and mount-table
 * change; known only asks that cache, while of gathers the distinct devices the cache lacks, gives
 * each one named call to m_calls to run side by side, then answers each position of the input from
 * the cache or, failing that, from that device's read.
 */
#include "platform/Superblocks.h"

#include <algorithm>
#include <utility>

namespace tallyro::platform {

Superblocks::Superblocks(Read read, std::chrono::milliseconds limit)
    : m_read(std::move(read)), m_calls(limit)
{
}

Superblocks Superblocks::withLimit(std::chrono::milliseconds limit) const
{
    // The copy shares m_known with this one, so both find and keep the same superblocks; only the
    // limit differs.
    Superblocks copy = *this;
    copy.m_calls = m_calls.withLimit(limit);
    return copy;
}

std::vector<std::optional<Superblock>>
Superblocks::known(const std::vector<UnreadSuperblock> &devices, std::uint64_t change) const
{
    std::vector<std::optional<Superblock>> superblocks;
    superblocks.reserve(devices.size());
    for (const UnreadSuperblock &device : devices)
        superblocks.push_back(m_known->find(device.device, change));
    return superblocks;
}

std::vector<std::optional<Superblock>>
Superblocks::of(const std::vector<UnreadSuperblock> &devices, std::uint64_t change) const
{
    // A device mounted at several places (bind mounts, btrfs subvolumes) is asked once.
    std::vector<UnreadSuperblock> unknown;
    for (const UnreadSuperblock &device : devices) {
        // Skips devices already cached and duplicates among the rest, so each unknown device gets
        // exactly one call.
        if (!m_known->find(device.device, change)
            && std::ranges::find(unknown, device) == unknown.end())
            unknown.push_back(device);
    }
    std::vector<DeadlineCalls::Call<Superblock>> calls;
    for (const UnreadSuperblock &device : unknown) {
        calls.push_back({QStringLiteral("superblock ") + device.device,
                         [known = m_known, read = m_read, device, change] {
                             // A read that waited for its turn behind another of this
                             // device finds that one's answer.
                             if (std::optional<Superblock> found =
                                     known->find(device.device, change))
                                 return *found;
                             const Superblock superblock = read(device.devicePath);
                             known->keep(device.device, superblock, change);
                             return superblock;
                         }});
    }
    const std::vector<std::optional<Superblock>> read = m_calls.ask(std::move(calls));
    // The cache is asked again after the calls, so devices that another caller's reads kept
    // meanwhile are answered as well.
    std::vector<std::optional<Superblock>> superblocks = known(devices, change);
    // What was read answers its askers even once a newer table made it stale for others.
    for (std::size_t index = 0; index < devices.size(); ++index) {
        const auto asked = std::ranges::find(unknown, devices[index]);
        // read holds one answer per entry of unknown, in its order, so the device's index there
        // picks its answer; e.g. devices {a, b, a} with only a unknown give unknown {a}, and both
        // positions of a take read[0] if the cache has no answer for them.
        if (!superblocks[index] && asked != unknown.end())
            superblocks[index] = read[std::size_t(asked - unknown.begin())];
    }
    return superblocks;
}

} // namespace tallyro::platform
