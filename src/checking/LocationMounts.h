#pragma once

#include "checking/AccessState.h"
#include "history/LocationRecord.h"
#include "platform/MountEntry.h"
#include "platform/MountPicture.h"

#include <cstdint>
#include <vector>

namespace tallyro::checking {

// The mounts of a picture that a decision of a location's access rests on. A location found
// rests on the mounts at and above the folders the decision asked (its path, its bookmark's
// folder and mount point) and the one it found it at, and on the mounts of the drive it found
// it on that show that folder's mount or more of the drive; a bind of another of the drive's
// folders elsewhere changes nothing for it. A location not found rests on every mount: any of
// them may show it now. Two pictures that give a decision equal mounts give it the same
// access.
class LocationMounts {
public:
    static LocationMounts of(const history::LocationRecord &record, const AccessState &access,
                             const platform::MountPicture &picture);

    // The same mounts, each known to be the very mount it was: by the number the kernel gives
    // it for good, else by no change of the table between the two pictures.
    bool operator==(const LocationMounts &other) const;

private:
    LocationMounts(std::vector<platform::MountEntry> entries, std::uint64_t changeCount);

    std::vector<platform::MountEntry> m_entries;
    std::uint64_t m_changeCount = 0;
};

} // namespace tallyro::checking
