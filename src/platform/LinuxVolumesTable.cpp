#include "platform/LinuxVolumes.h"

#include "platform/MountTable.h"

#include <algorithm>

namespace tallyro::platform {

// Every question of one picture answers from its table; without one, the table is read as it
// is kept (see MountTable).

std::shared_ptr<const MountPicture> LinuxVolumes::picture() const
{
    return m_picture ? m_picture : freshPicture();
}

std::shared_ptr<const MountPicture> LinuxVolumes::freshPicture() const
{
    const Table table = currentTable(true);
    return std::make_shared<const MountPicture>(table.text, table.entries,
                                                m_sources.freshMountInfo != nullptr);
}

std::shared_ptr<const Volumes>
LinuxVolumes::withPicture(std::shared_ptr<const MountPicture> picture) const
{
    return std::shared_ptr<const Volumes>(
        new LinuxVolumes(m_sources, m_calls, m_superblocks, m_kept, std::move(picture)));
}

LinuxVolumes::Table LinuxVolumes::currentTable(bool isFresh) const
{
    // Counted first: a change while the table is read makes what is read now stale.
    const std::uint64_t change = m_sources.mountChanges ? m_sources.mountChanges() : 0;
    if (m_picture && !isFresh)
        return Table::of(change, *m_picture);
    return Table::of(change, isFresh && m_sources.freshMountInfo ? *m_sources.freshMountInfo()
                                                                 : *m_sources.mountInfo());
}

LinuxVolumes::Table LinuxVolumes::tableShowing(Table table, const Place &place) const
{
    if (!place.mountNumber || !m_sources.freshMountInfo)
        return table;
    const auto isShowing = [&place](const MountEntry &entry) {
        return place.mountNumber->names(entry)
            && MountTable::isAtOrBelow(place.canonicalPath, entry.mountPoint);
    };
    if (std::ranges::any_of(*table.entries, isShowing))
        return table;
    return Table::of(table.change, *m_sources.freshMountInfo());
}

} // namespace tallyro::platform
