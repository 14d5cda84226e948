/*
 * Builds comparable identities for entries of the mount table and compares them. A mount's number
 * comes either from a statx answer or from an entry, and its place is the mount point plus the
 * folder it shows there. An identity joins the kernel's unique id when known, that number, the
 * device numbers and the place. The free functions compare two entries as one mount, or as one
 * file system by device number alone.
 */
#include "platform/MountIdentity.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tallyro::platform {

std::optional<MountNumber> MountNumber::of(const struct statx &status)
{
    // statx sets STATX_MNT_ID in the returned mask only when it filled stx_mnt_id, so without the
    // bit the field is not read.
    if (!(status.stx_mask & STATX_MNT_ID))
        return std::nullopt;
    return MountNumber{status.stx_mnt_id};
}

MountNumber MountNumber::of(const MountEntry &entry)
{
    // Widened to 64 bits so an entry's number compares with a statx answer.
    return MountNumber{std::uint64_t(entry.mountId)};
}

bool MountNumber::names(const MountEntry &entry) const
{
    return *this == of(entry);
}

MountPlace MountPlace::of(const MountEntry &entry)
{
    return MountPlace{entry.mountPoint, entry.root};
}

bool MountPlace::isAt(const MountEntry &entry) const
{
    return *this == of(entry);
}

MountIdentity MountIdentity::of(const MountEntry &entry)
{
    return MountIdentity{entry.uniqueId, MountNumber::of(entry), entry.deviceMajor,
                         entry.deviceMinor, MountPlace::of(entry)};
}

bool MountIdentity::isSameMount(const MountIdentity &other) const
{
    // With unique ids 7 and 7 the numbers are not consulted; if either side has none, say 7 and
    // absent, the mountinfo numbers decide instead.
    const bool isSameNumber = uniqueId && other.uniqueId ? *uniqueId == *other.uniqueId
                                                         : number == other.number;
    return isSameNumber && deviceMajor == other.deviceMajor && deviceMinor == other.deviceMinor
        && place == other.place;
}

bool isSameMount(const MountEntry &one, const MountEntry &other)
{
    return MountIdentity::of(one).isSameMount(MountIdentity::of(other));
}

bool isSameFileSystem(const MountEntry &one, const MountEntry &other)
{
    return deviceOf(one) == deviceOf(other);
}

dev_t deviceOf(const MountEntry &mount)
{
    // Joined into one dev_t so it compares directly with a stat's st_dev.
    return makedev(mount.deviceMajor, mount.deviceMinor);
}

bool isOfDevice(const MountEntry &mount, dev_t device)
{
    return deviceOf(mount) == device;
}

} // namespace tallyro::platform
