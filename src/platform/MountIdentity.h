#pragma once

#include "platform/MountEntry.h"

#include <QString>

#include <cstdint>
#include <optional>

#include <sys/types.h>

struct statx;

namespace tallyro::platform {

// The number statx and mountinfo name a mount by. It goes to the next mount once its mount is
// gone, so it names a mount only in a picture of the table taken while the mount stands.
struct MountNumber {
    std::uint64_t value = 0;

    // The number statx answered (asked with STATX_MNT_ID); absent where it answered none.
    static std::optional<MountNumber> of(const struct statx &status);
    static MountNumber of(const MountEntry &entry);

    // Whether the picture's entry is the mount with this number.
    bool names(const MountEntry &entry) const;

    bool operator==(const MountNumber &) const = default;
};

// A mount as it was at the place it was mounted, seen in a picture of the mount table.
struct MountPlace {
    QString mountPoint;
    // The folder of its file system shown at the mount point.
    QString root;

    static MountPlace of(const MountEntry &entry);

    // Whether the entry shows that folder at that place.
    bool isAt(const MountEntry &entry) const;

    bool operator==(const MountPlace &) const = default;
};

// A mount told apart from the mounts before and after it: the number mountinfo gives a mount
// goes to the next mount once it is gone, so it names no mount on its own.
struct MountIdentity {
    // The kernel's number for this mount alone, never handed out again (Linux 6.8 and later).
    std::optional<std::uint64_t> uniqueId;
    MountNumber number;
    unsigned deviceMajor = 0;
    unsigned deviceMinor = 0;
    MountPlace place;

    // The mount a picture's entry names.
    static MountIdentity of(const MountEntry &entry);

    // Whether both are the one mount at one place: by the kernel's unique number where both
    // have one, else by mountinfo's number, and always of the same file system's device
    // numbers, showing the same folder at the same place.
    bool isSameMount(const MountIdentity &other) const;
};

// Whether both entries are the one mount (see MountIdentity::isSameMount).
bool isSameMount(const MountEntry &one, const MountEntry &other);
// Whether both mounts show the one file system (or btrfs subvolume): the same device numbers.
bool isSameFileSystem(const MountEntry &one, const MountEntry &other);
// The device number of the file system the mount shows.
dev_t deviceOf(const MountEntry &mount);
bool isOfDevice(const MountEntry &mount, dev_t device);

} // namespace tallyro::platform
