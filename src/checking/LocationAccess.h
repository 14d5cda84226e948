#pragma once

#include "checking/AccessState.h"
#include "history/LocationRecord.h"
#include "platform/Volumes.h"

namespace tallyro::checking {

// Decides whether a location can be reached now: a whole drive by its volume identifier, a
// folder by its bookmark first, then by its path, always on the location's own volume. Every
// question of the decision answers from the picture of the mounts the volumes give (one
// taken now, when they were given none). Where the folder's own mounts contradict it, the
// decision is made again on a fresh picture, a few times, then put off: undecided; or, with
// `onlyGivenPicture`, put off at once, so what it decides holds for that picture.
// Waits for file systems, so it must never run on the GUI thread: the check coordinator
// calls it on its own thread. Throws DriveNotAnsweringError when the location's drive, or
// one that may be it, does not answer in time.
AccessState accessState(const history::LocationRecord &location,
                        const platform::Volumes &volumes = platform::Volumes::system(),
                        bool onlyGivenPicture = false);

} // namespace tallyro::checking
