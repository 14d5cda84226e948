#pragma once

#include "platform/MountEntry.h"
#include "platform/MountIdentity.h"

#include <QByteArray>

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
    MountPicture(QByteArray text, std::shared_ptr<const std::vector<MountEntry>> entries,
                 bool isKernels = true);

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

private:
    QByteArray m_text;
    std::shared_ptr<const std::vector<MountEntry>> m_entries;
    bool m_isKernels = true;
};

} // namespace tallyro::platform
