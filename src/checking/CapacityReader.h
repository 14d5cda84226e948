#pragma once

#include "history/LocationRecord.h"
#include "history/VolumeReading.h"
#include "platform/Volumes.h"

#include <QDateTime>

#include <optional>

namespace tallyro::checking {

// Takes the capacity reading of the drive that holds a location. Blocks on file-system
// calls: the store runs it on its writer thread during a check, never on the GUI thread.
class CapacityReader {
public:
    // Absent when the location's scan path can't be reached or the volume reports no
    // capacity. The reading files under the record's volume identifier, whatever the volume
    // reports now. A btrfs subvolume's reading carries the file system's name beside its own,
    // for a line that stands for all of them. Linux reports neither a volume's own share of a
    // shared disk nor local snapshots, so those two figures stay absent.
    static std::optional<history::VolumeReading>
    read(const history::LocationRecord &location, const QDateTime &readAt,
         const platform::Volumes &volumes = platform::Volumes::system());
};

} // namespace tallyro::checking
