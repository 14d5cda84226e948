#pragma once

#include "checking/AccessState.h"
#include "history/LocationRecord.h"

#include <vector>

namespace tallyro::checking {

// A location's folder found at another place on its drive than its own (renamed in place)
// is followed there only where Add Folder would add it: never as the same as, inside or
// holding another tracked location, which would then record every change twice; nor where
// another location's bookmark names that very folder and that location's latest check was
// committed after this one's (it took the folder at its own path meanwhile). Each location's
// place is where the mount the folder was found through shows it, so a drive mounted at
// another path than the bookmarks saved is judged as at its own.
// `access` as decided; needsAccess, not at its path, where the follow would overlap;
// undecided where a file system on the way does not answer in time. `tracked` may hold the
// location itself. Waits for file systems: never on the GUI thread.
AccessState withoutOverlappingFollow(const history::LocationRecord &location, AccessState access,
                                     const std::vector<history::LocationRecord> &tracked);

// Whether the access moves the location's folder to another place on its drive.
bool isFollow(const history::LocationRecord &location, const AccessState &access);

} // namespace tallyro::checking
