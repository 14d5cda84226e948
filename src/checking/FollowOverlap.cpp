#include "checking/FollowOverlap.h"

#include "checking/LocationOverlap.h"

#include <algorithm>

namespace tallyro::checking {

bool isFollow(const history::LocationRecord &location, const AccessState &access)
{
    return location.kind == history::LocationKind::folder
        && access.kind == AccessState::Kind::ready && access.path != location.path;
}

AccessState withoutOverlappingFollow(const history::LocationRecord &location, AccessState access,
                                     const std::vector<history::LocationRecord> &tracked)
{
    if (!isFollow(location, access))
        return access;
    std::vector<history::LocationRecord> others = tracked;
    std::erase_if(others, [&](const history::LocationRecord &other) {
        return other.id == location.id;
    });
    const std::optional<LocationOverlap> overlap = LocationOverlap::lookUp(
        access.path, location.volumeID, location.caseSensitive, others);
    if (!overlap)
        return AccessState::undecided();
    if (overlap->kind != LocationOverlap::Kind::none)
        return AccessState::needsAccess(AccessState::Hindrance::notAtPath);
    return access;
}

} // namespace tallyro::checking
