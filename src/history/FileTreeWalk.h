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
    // The calling thread has a working directory of its own (unshare(CLONE_FS)), so the
    // walk may step into each folder and read its entries by name, not by full path.
    bool changesDirectory = false;
    // The walking thread yields to every other: idle I/O class and idle scheduling. Only
    // for a walk on a thread of its own (walkTreeOverlapped).
    bool runsAtIdlePriority = false;
};

// Walks a location's tree, metadata only: no file is opened, no symbolic link below
// the root is followed and the root's drive is never left. Counted files go to the
// sink in batches of 2000, in ascending byte order of their relative paths. Throws
// ScanError when the root cannot be walked, CancellationError when the flag is raised,
// and whatever the sink throws.
ScanReport walkTree(const QString &root, const ScanRules &rules,
                    const CancellationFlag &cancellation, ScanSink &sink, WalkOptions options);

// The walk for estimates: every batch goes to onBatch, birth times included, and no
// progress is reported.
ScanReport walkForEstimates(const QString &root, const ScanRules &rules,
                            const std::function<void(const std::vector<ScanEntry> &)> &onBatch,
                            const CancellationFlag &cancellation);

// The walk of a check, in the background: read on a helper thread at idle priority.
ScanReport walkForCheck(const QString &root, const ScanRules &rules,
                        const CancellationFlag &cancellation, ScanSink &sink);

} // namespace tallyro::history
