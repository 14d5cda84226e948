#pragma once

#include "checking/DriveInfo.h"
#include "history/LocationRecord.h"

#include <QString>

namespace tallyro::checking {

// A location at `path` on the drive `volumeID`, added now, under a fresh identifier.
history::LocationRecord locationAt(const QString &name, const QString &path,
                                   const QString &volumeID, const QString &volumeName);

// A location at `path` on `drive` as the location adder records it: a folder is found again
// by its bookmark.
history::LocationRecord includedLocation(const history::LocationID &id, const QString &name,
                                         const QString &path, history::LocationKind kind,
                                         const DriveInfo &drive);

} // namespace tallyro::checking
