#include "platform/MountIdentity.h"

namespace tallyro::platform {

MountIdentity MountIdentity::of(const MountEntry &entry, std::optional<std::uint64_t> uniqueId)
{
    return MountIdentity{uniqueId, entry.deviceMajor, entry.deviceMinor, entry.root,
                         entry.mountPoint};
}

bool MountIdentity::isSameMount(const MountIdentity &other) const
{
    if (uniqueId && other.uniqueId && *uniqueId != *other.uniqueId)
        return false;
    return deviceMajor == other.deviceMajor && deviceMinor == other.deviceMinor
        && root == other.root && mountPoint == other.mountPoint;
}

} // namespace tallyro::platform
