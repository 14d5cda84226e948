#pragma once

#include "checking/AccessState.h"
#include "history/LocationRecord.h"

#include <vector>

namespace tallyro::checking {

// A location's folder found at another place on its drive than its own (renamed in place)
// is followed there only where Add Folder would add it: never as the same as, inside or
// holding another tracked location, which would then record every change twice; nor where
// another location's bookmark names that very folder and that location walked it since this
// one did (it took the folder at its own path meanwhile). Where the access found the drive
// at another mount than the one saved, the places of the location and of the others saved
// through that mount are where this one shows them, so the follow is judged as at home.
// `access` as decided; needsAccess, not at its path, where the follow would overlap;
// undecided where a file system on the way does not answer in time. `tracked` may hold the
// location itself. Waits for file systems: never on the GUI thread.
AccessState withoutOverlappingFollow(const history::LocationRecord &location, AccessState access,
                                     const std::vector<history::LocationRecord> &tracked);

// Whether the access moves the location's folder to another place on its drive.
bool isFollow(const history::LocationRecord &location, const AccessState &access);

} // namespace tallyro::checking
