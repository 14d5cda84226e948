#pragma once

#include "platform/MountEntry.h"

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
    MountPicture(QByteArray text, std::shared_ptr<const std::vector<MountEntry>> entries);
    // Parses the text of a mountinfo file.
    explicit MountPicture(QByteArray text);

    // Reads /proc/self/mountinfo now, never a copy kept from before.
    static std::shared_ptr<const MountPicture> taken();

    const QByteArray &text() const { return m_text; }
    const std::vector<MountEntry> &entries() const { return *m_entries; }
    const std::shared_ptr<const std::vector<MountEntry>> &sharedEntries() const
    {
        return m_entries;
    }

    std::optional<MountEntry> withId(std::uint64_t mountId) const;

private:
    QByteArray m_text;
    std::shared_ptr<const std::vector<MountEntry>> m_entries;
};

} // namespace tallyro::platform
