/*
 * Finds the volume holding a chosen folder and returns its drive, or the first refusal that
 * applies, checked in a fixed order.
 */
#include "checking/DriveLookup.h"

namespace tallyro::checking {

DriveLookup DriveLookup::of(const QString &path, const platform::Volumes &volumes,
                            const QString &knownName)
{
    const std::optional<platform::Volume> volume = volumes.holding(path);
    if (!volume)
        return {std::nullopt, Refusal::unreachable, {}};
    // A silent volume is refused before its identifier is read, and is named by knownName where
    // its own name can't be read.
    if (!volume->isAnswering)
        return {std::nullopt, Refusal::notAnswering, DriveInfo::silentNameOf(*volume, knownName)};
    if (std::optional<DriveInfo> drive = DriveInfo::fromVolume(*volume))
        return {std::move(drive), Refusal::unreachable, {}};
    if (!volume->isLocal.value_or(false))
        return {std::nullopt, Refusal::notLocal, {}};
    if (!volume->isBrowsable.value_or(false))
        return {std::nullopt, Refusal::notStorage, {}};
    return {std::nullopt, Refusal::unidentified, {}};
}

} // namespace tallyro::checking
