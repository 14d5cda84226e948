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
    // The threads reading the tree yield to every other: idle I/O class and idle
    // scheduling.
    bool runsAtIdlePriority = false;
};

// Walks a location's tree, metadata only: no file is opened, no symbolic link below
// the root is followed and the root's drive is never left. Folders are read on a few
// threads ahead of the walk; counted files go to the sink on the calling thread in
// batches of 2000, in ascending byte order of their relative paths. Throws
// ScanError when the root cannot be walked, CancellationError when the flag is raised,
// and whatever the sink throws.
ScanReport walkTree(const QString &root, const ScanRules &rules,
                    const CancellationFlag &cancellation, ScanSink &sink, WalkOptions options);

// The walk for estimates: every batch goes to onBatch, birth times included, and no
// progress is reported.
ScanReport walkForEstimates(const QString &root, const ScanRules &rules,
                            const std::function<void(const std::vector<ScanEntry> &)> &onBatch,
                            const CancellationFlag &cancellation);

// The walk of a check, in the background: the tree is read at idle priority.
ScanReport walkForCheck(const QString &root, const ScanRules &rules,
                        const CancellationFlag &cancellation, ScanSink &sink);

} // namespace tallyro::history
