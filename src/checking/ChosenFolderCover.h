#pragma once

#include "history/LocationRecord.h"
#include "platform/Volumes.h"

#include <QString>

namespace tallyro::checking {

// Whether `chosen`, a folder chosen again for `location`, is what a mount made over the
// location's folder, or over a folder above it, shows at the location's path, however its
// path is written: a symbolic link, the real path of a location added through one, another
// mount of the drive that shows the same cover. Taking it would have the cover walked as the
// location. Only a known cover counts: the location's bookmark names the mount it was seen
// through, that mount is still there, and what shows at the path now is another folder than
// the one that mount shows there. Where that can't be told (a bookmark of an earlier
// version, a mount that went, a path that doesn't answer), the choice is not refused for it.
// Waits for file systems within the volumes' limit: never on the GUI thread.
bool isCoverOfLocation(const QString &chosen, const history::LocationRecord &location,
                       const platform::Volumes &volumes);

} // namespace tallyro::checking
