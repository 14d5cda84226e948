/*
 * Lists the block devices under a table's mounts and fills in their UUID and label from
 * superblocks. listedDevicesUnder asks the source once per entry, and keeps the list in the shared
 * Kept while a fixed picture's table stays the same. knownDevicesUnder adds only superblocks
 * already read since the table's change count. readDevices and deviceUnder read them. Each fillIn
 * turns an unread device into a named one by copying the superblock's UUID and label and dropping
 * its superblock.
 */
#include "platform/LinuxVolumes.h"

namespace tallyro::platform {

// The block devices under the mounts: what udev tells without reading a device, then the
// superblocks of those it doesn't name, each read once while the table stays as it was.

std::vector<BlockDevice> LinuxVolumes::listedDevicesUnder(const Table &table) const
{
    const auto listed = [&] {
        std::vector<BlockDevice> devices;
        devices.reserve(table.entries->size());
        for (const MountEntry &entry : *table.entries)
            devices.push_back(m_sources.blockDevice(entry));
        return devices;
    };
    // Without a fixed picture nothing is kept, and each call asks the source for every entry
    // again.
    if (!m_picture)
        return listed();
    const std::lock_guard lock(m_kept->devicesMutex);
    // The kept list matches only the same entries object at the same change count, so an equal
    // table read anew is listed again.
    if (m_kept->devicesEntries != table.entries || m_kept->devicesChange != table.change) {
        m_kept->devices = listed();
        m_kept->devicesEntries = table.entries;
        m_kept->devicesChange = table.change;
    }
    // Returned by value, so callers that fill in their copy leave the kept list as the source told
    // it.
    return m_kept->devices;
}

std::vector<BlockDevice> LinuxVolumes::knownDevicesUnder(const Table &table) const
{
    std::vector<BlockDevice> devices = listedDevicesUnder(table);
    std::vector<UnreadSuperblock> unread;
    for (const BlockDevice &device : devices) {
        if (device.superblock)
            unread.push_back(*device.superblock);
    }
    // The fillIn below takes one result per device that still holds a superblock, in order, so the
    // answer must give one result for each element of `unread` in the same order.
    fillIn(devices, m_superblocks.known(unread, table.change));
    return devices;
}

void LinuxVolumes::readDevices(const Table &table, const std::vector<std::size_t> &indices,
                               std::vector<BlockDevice> &devices) const
{
    std::vector<UnreadSuperblock> unread;
    for (const std::size_t index : indices)
        unread.push_back(*devices[index].superblock);
    const std::vector<std::optional<Superblock>> superblocks =
        m_superblocks.of(unread, table.change);
    // Results pair with indices by position: superblocks[read] belongs to devices[indices[read]].
    for (std::size_t read = 0; read < indices.size(); ++read)
        fillIn(devices[indices[read]], superblocks[read]);
}

BlockDevice LinuxVolumes::deviceUnder(const Table &table, const MountEntry &entry) const
{
    BlockDevice device = m_sources.blockDevice(entry);
    if (device.superblock)
        fillIn(device, m_superblocks.of({*device.superblock}, table.change).front());
    return device;
}

void LinuxVolumes::fillIn(BlockDevice &device, const std::optional<Superblock> &superblock)
{
    // An already named device, or a superblock that gave no answer, leaves the device as it was;
    // it keeps its superblock and so still counts as unread.
    if (!device.superblock || !superblock)
        return;
    device.uuid = superblock->uuid;
    device.label = superblock->label;
    // Dropping the superblock is what marks the device as read.
    device.superblock.reset();
}

void LinuxVolumes::fillIn(std::vector<BlockDevice> &devices,
                          const std::vector<std::optional<Superblock>> &unreadOnes)
{
    auto superblock = unreadOnes.begin();
    for (BlockDevice &device : devices) {
        if (device.superblock)
            fillIn(device, *superblock++);
    }
}

} // namespace tallyro::platform
