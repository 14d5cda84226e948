#pragma once

#include "platform/BirthTime.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tallyro::platform {

// A name for a mounted file system that reports neither a UUID nor a label (no udev links
// and an unreadable device, as in containers, or a file system without a device), made
// only from what any user may ask and only where it survives a reboot:
// - "statfs:TYPE:ID" where the file system derives its statfs id from a persistent id of
//   its own: ext2/3/4 from their UUID, btrfs from its UUID and the subvolume, ZFS from the
//   dataset's GUID. An id of 0 (an ext4 UUID cleared with mkfs -U clear) names nothing.
// - "root:TYPE" for the root file system: there is one root, and it stays the root.
// - "created:TYPE:SECONDS.NANOSECONDS", the birth time of the mounted folder, which mkfs
//   made with the file system and which never changes (xfs, whose statfs id is its device
//   number, and an ext4 file system with a cleared UUID).
// Absent otherwise. The caller still has to make sure no other mounted file system gives
// the same name.
class FallbackIdentity {
public:
    static std::optional<QString> of(const QString &fileSystemType, bool isRoot,
                                     std::optional<std::uint64_t> fileSystemId,
                                     std::optional<BirthTime> rootBirth);

    // Whether a file system of this type could be given the name, known before it is asked.
    static bool mayName(const QString &fileSystemType, const QString &name);
};

} // namespace tallyro::platform
