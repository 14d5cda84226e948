#pragma once

#include "checking/AccessState.h"
#include "history/LocationRecord.h"
#include "platform/Volumes.h"

namespace tallyro::checking {

// Decides whether a location can be reached now: a whole drive by its volume identifier, a
// folder by its bookmark first, then by its path, always on the location's own volume.
// Blocks on file-system calls (a hung mount), so it must never run on the GUI thread: the
// check coordinator calls it on its own thread.
AccessState accessState(const history::LocationRecord &location,
                        const platform::Volumes &volumes = platform::Volumes::system());

} // namespace tallyro::checking
