#pragma once

#include "history/CancellationFlag.h"
#include "history/ScanReport.h"
#include "history/ScanRules.h"
#include "history/ScanSink.h"

#include <QString>

#include <functional>
#include <vector>

namespace tallyro::history {

struct WalkOptions {
    // Fill ScanEntry::created: one more statx per counted file.
    bool readsBirthTimes = false;
    // The walk and the threads reading the tree run at background priority (nice 19, idle
    // I/O class), the walk on a thread of its own while the caller waits.
    bool runsInBackground = false;
};

// Walks a location's tree, metadata only: no file is opened, no symbolic link below the root
// is followed, no mount point below the root is entered (another drive's, or a bind mount of
// the root's own file system; the report names them) and a folder that is one of its own
// ancestors is passed over.
// Paths of any length are walked. Folders are read on a few threads ahead of the walk;
// counted files go to the sink on the walking thread in batches of 2000, in ascending byte
// order of their relative paths. Throws ScanError when the root cannot be walked,
// CancellationError when the flag is raised (at once, even while the walk waits for a
// folder), and whatever the sink throws.
ScanReport walkTree(const QString &root, const ScanRules &rules,
                    const CancellationFlag &cancellation, ScanSink &sink, WalkOptions options);

// The walk for estimates: every batch goes to onBatch, birth times included, and no
// progress is reported.
ScanReport walkForEstimates(const QString &root, const ScanRules &rules,
                            const std::function<void(const std::vector<ScanEntry> &)> &onBatch,
                            const CancellationFlag &cancellation);

// The walk of a check, in the background: on a busy machine it goes on slowly and stops
// promptly. The sink is called on the walk's own thread while the caller waits.
ScanReport walkForCheck(const QString &root, const ScanRules &rules,
                        const CancellationFlag &cancellation, ScanSink &sink);

} // namespace tallyro::history
