#pragma once

#include "history/LocationID.h"
#include "history/LocationRecord.h"

#include <QString>

#include <optional>
#include <vector>

namespace tallyro::checking {

// Whether a whole drive found mounted at `foundPath` as `foundSubvolume` is the one kept at
// `keptPath` as `keptSubvolume`, both on one file system (one volume identifier). Subvolumes
// of one btrfs share its identifier: the kept subvolume decides wherever it is mounted; one
// kept without a subvolume (included before subvolumes were kept) counts only at its own
// mount path, so one subvolume is never taken for another. Off btrfs the identifier alone
// decides.
bool isSameWholeDrive(const QString &foundPath, const std::optional<QString> &foundSubvolume,
                      const QString &keptPath, const std::optional<QString> &keptSubvolume);

// The tracked whole drive that `drive`, a whole drive about to be included, is: the one a
// check would find as it, whatever mount paths the two were kept under.
std::optional<history::LocationID>
trackedWholeDrive(const history::LocationRecord &drive,
                  const std::vector<history::LocationRecord> &records);

} // namespace tallyro::checking
