/*
 * Builds a capacity reading for the drive that holds a location's scan path, filed under the
 * record's volume identifier rather than what the volume reports now.
 */
#include "checking/CapacityReader.h"

#include "checking/DriveInfo.h"

namespace tallyro::checking {

std::optional<history::VolumeReading> CapacityReader::read(
    const history::LocationRecord &location, const QDateTime &readAt,
    const platform::Volumes &volumes)
{
    const std::optional<platform::Volume> volume = volumes.holding(location.scanPath);
    // Without a total capacity there is nothing to compare free space against, so no reading is
    // made.
    if (!volume || !volume->totalCapacity)
        return std::nullopt;
    history::VolumeReading reading;
    reading.id = location.volumeID;
    // Falls back to the name stored with the record when the volume gives no label.
    reading.name = DriveInfo::labelOf(*volume).value_or(location.volumeName);
    reading.mountPath = volume->mountPath;
    reading.totalBytes = *volume->totalCapacity;
    reading.freeBytes = DriveInfo::freeBytesOf(*volume);
    reading.availableBytes = DriveInfo::availableBytesOf(*volume);
    reading.isInternal = volume->isInternal.value_or(false);
    reading.readAt = readAt;
    // A subvolume's label already adds its own name, so the file system's plain name is kept here
    // too.
    if (volume->subvolume)
        reading.fileSystemName = volume->name;
    return reading;
}

} // namespace tallyro::checking
