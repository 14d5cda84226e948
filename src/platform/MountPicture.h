#pragma once

#include "platform/MountEntry.h"
#include "platform/MountIdentity.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tallyro::platform {

// One reading of the mount table, true when it was taken: what every question of a check run
// or of a user's choice answers from, so they all see the same mounts. A mount made or gone
// since, or a folder above a mount point renamed since (which the kernel flags to no one),
// shows when a path's own mount is not in it where the path implies (see SeenPath).
class MountPicture {
public:
    // `isKernels`: read from this process's mountinfo, so its mount IDs are those the kernel
    // gives a path; a table of another source (a fixture) can't be checked against a path.
    // `changeCount`: the count of the table's changes flagged before it was read (see
    // MountTable::changeCount).
    MountPicture(QByteArray text, std::shared_ptr<const std::vector<MountEntry>> entries,
                 bool isKernels = true, std::uint64_t changeCount = 0);

    // Reads /proc/self/mountinfo now, never a copy kept from before.
    static std::shared_ptr<const MountPicture> taken();
    // The table as MountTable keeps it, read again only once a change was flagged.
    static std::shared_ptr<const MountPicture> kept();
    // A table of another source (a fixture), parsed.
    static std::shared_ptr<const MountPicture> ofText(QByteArray text);

    const QByteArray &text() const { return m_text; }
    const std::vector<MountEntry> &entries() const { return *m_entries; }
    const std::shared_ptr<const std::vector<MountEntry>> &sharedEntries() const
    {
        return m_entries;
    }

    std::optional<MountEntry> withNumber(MountNumber number) const;
    // The mount the entry was mounted on; absent for the first mount, whose parent is itself
    // or outside the table.
    std::optional<MountEntry> parentOf(const MountEntry &entry) const;
    bool isKernels() const { return m_isKernels; }
    // Two pictures with the same count show the same mounts: none was made or gone between
    // them, not even one that came and went. Mounts without unique numbers are known to be
    // the same in two pictures only so.
    std::uint64_t changeCount() const { return m_changeCount; }

private:
    QByteArray m_text;
    std::shared_ptr<const std::vector<MountEntry>> m_entries;
    bool m_isKernels = true;
    std::uint64_t m_changeCount = 0;
};

} // namespace tallyro::platform
