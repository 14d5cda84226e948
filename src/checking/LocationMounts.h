#pragma once

#include "checking/AccessState.h"
#include "history/LocationRecord.h"
#include "platform/MountEntry.h"
#include "platform/MountPicture.h"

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

    // The same mounts, read alike: each the very mount it was (see MountIdentity), by the
    // number the kernel gives it for good, else by mountinfo's number, device numbers, root
    // and mount point. Without the former, a disk swapped for another on the same device node
    // within one batch of mount events reads alike: the next check tells it.
    bool operator==(const LocationMounts &) const = default;

private:
    explicit LocationMounts(std::vector<platform::MountEntry> entries);

    std::vector<platform::MountEntry> m_entries;
};

} // namespace tallyro::checking
