#pragma once

#include "platform/MountEntry.h"

#include <cstdint>
#include <vector>

namespace tallyro::platform {

// The numbers the kernel gives this namespace's mounts for good (listmount and statmount,
// Linux 6.8 and later): mountinfo's numbers go to the next mount once a mount is gone, so a
// disk unmounted and another mounted in its place on the same device number may read alike.
class UniqueMountIds {
public:
    // The mounts as the kernel lists them now; none where it doesn't (before 6.8, or refused),
    // nor while the environment holds `refusingVariable`, so that the way without them can be
    // tried and measured on a kernel that has them.
    static UniqueMountIds listed();
    static constexpr const char *refusingVariable = "TALLYRO_REFUSE_MOUNT_LISTING";

    // Gives each entry of a table read after the listing the unique number of the listed
    // mount with its numbers and device; an entry mounted since gets none. A mount replaced
    // in between by one that reads alike keeps the number of the one replaced: it shows as
    // changed at the next reading, never as unchanged.
    void giveTo(std::vector<MountEntry> &entries) const;

    bool operator==(const UniqueMountIds &) const = default;

private:
    struct Listed {
        std::uint64_t uniqueId = 0;
        std::uint32_t mountId = 0;
        std::uint32_t parentId = 0;
        std::uint32_t deviceMajor = 0;
        std::uint32_t deviceMinor = 0;

        bool operator==(const Listed &) const = default;
    };

    std::vector<Listed> m_listed;
};

} // namespace tallyro::platform
