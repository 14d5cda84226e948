/*
 * Matches a whole drive about to be included with a tracked one of the same volume identifier,
 * using subvolumes where the found drive has one.
 */
#include "checking/SameWholeDrive.h"

#include <algorithm>

namespace tallyro::checking {

bool isSameWholeDrive(const QString &foundPath, const std::optional<QString> &foundSubvolume,
                      const QString &keptPath, const std::optional<QString> &keptSubvolume)
{
    // Without a found subvolume the identifier, checked by the caller, decides alone.
    if (!foundSubvolume)
        return true;
    // Example: a drive kept without a subvolume at /mnt/a matches a found subvolume only at
    // /mnt/a.
    return keptSubvolume ? foundSubvolume == keptSubvolume : foundPath == keptPath;
}

std::optional<history::LocationID>
trackedWholeDrive(const history::LocationRecord &drive,
                  const std::vector<history::LocationRecord> &records)
{
    // The first match in record order wins; stopped and non-drive records are skipped.
    const auto found = std::ranges::find_if(records, [&](const history::LocationRecord &kept) {
        return !kept.removedAt && kept.kind == history::LocationKind::volume
            && kept.volumeID == drive.volumeID
            && isSameWholeDrive(drive.path, drive.subvolume, kept.path, kept.subvolume);
    });
    if (found == records.end())
        return std::nullopt;
    return found->id;
}

} // namespace tallyro::checking
