#pragma once

#include "platform/MountEntry.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tallyro::platform {

// A mount told apart from the mounts before and after it: the number mountinfo gives a mount
// goes to the next mount once it is gone, so it names no mount on its own.
struct MountIdentity {
    // The kernel's number for this mount alone, never handed out again (Linux 6.8 and later).
    std::optional<std::uint64_t> uniqueId;
    unsigned deviceMajor = 0;
    unsigned deviceMinor = 0;
    // The folder of its file system shown at the mount point.
    QString root;
    QString mountPoint;

    // The mount a picture's entry names, with the unique number the kernel gave the mount a
    // path was seen through, where it gave one.
    static MountIdentity of(const MountEntry &entry,
                            std::optional<std::uint64_t> uniqueId = std::nullopt);

    // Whether both are the one mount: the same unique number where both have one, and always
    // the same file system's device numbers, showing the same folder at the same place.
    bool isSameMount(const MountIdentity &other) const;
};

} // namespace tallyro::platform
