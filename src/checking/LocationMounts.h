#pragma once

#include "history/LocationRecord.h"
#include "platform/MountEntry.h"
#include "platform/MountPicture.h"

#include <vector>

namespace tallyro::checking {

// The mounts of a picture that a location's access rests on. A location found at its place
// rests on the mounts at and above its folder (and above its bookmark's folder and mount
// point) and on the mounts of its drive that show that folder's mount or more of the drive;
// a bind of another of the drive's folders elsewhere changes nothing for it. Any location
// not found where it was rests on every mount: any of them may show it now. Two pictures
// that give a location equal mounts give it the same access.
class LocationMounts {
public:
    // The record's status tells whether it was found at its place.
    static LocationMounts of(const history::LocationRecord &record,
                             const platform::MountPicture &picture);

    bool operator==(const LocationMounts &) const = default;

private:
    explicit LocationMounts(std::vector<platform::MountEntry> entries);

    std::vector<platform::MountEntry> m_entries;
};

} // namespace tallyro::checking
