#pragma once

#include "platform/MountEntry.h"
#include "platform/Volumes.h"

#include <QString>

#include <optional>
#include <vector>

namespace tallyro::checking {

// The mounts of one drive in a picture of the mount table, and what they tell about a folder
// of the drive seen at a path: whether a mount made over it or above it shows another folder.
class DriveMounts {
public:
    // The mounts of the table whose volume answers and carries the identifier, covered ones
    // included, in mount order.
    static DriveMounts of(const QString &volumeID, const std::vector<platform::MountEntry> &table,
                          const platform::Volumes &volumes);

    const std::vector<platform::MountEntry> &entries() const { return m_entries; }

    // Whether `shown`, the mount through which the folder at `path` is seen now, hides the
    // drive's folder there: another file system, or a mount stacked on one of the drive's, or
    // a bound folder of it, or a file system or subvolume mounted on the folder itself, each
    // over a mount of the drive that would show another folder there. A btrfs subvolume
    // mounted below another of the same file system, as desktops lay out /home, hides nothing.
    bool hide(const QString &path, const platform::MountEntry &shown) const;

    bool includes(const platform::MountEntry &mount) const;

    // Whether the drive still has a mount at the mount point (showing `root` of it, when
    // given), covered or not.
    bool hasMountAt(const QString &mountPoint,
                    const std::optional<QString> &root = std::nullopt) const;

private:
    std::vector<platform::MountEntry> m_entries;
};

} // namespace tallyro::checking
