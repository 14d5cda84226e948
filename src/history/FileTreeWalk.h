#pragma once

#include "history/CancellationFlag.h"
#include "history/ScanReport.h"
#include "history/ScanRules.h"
#include "history/ScanSink.h"

#include <QString>

#include <functional>
#include <vector>

namespace tallyro::history {

class SQLiteConnection;
class SQLiteStatement;

struct WalkOptions {
    // Fill ScanEntry::created: one more statx per counted file.
    bool readsBirthTimes = false;
    // The calling thread has a working directory of its own (unshare(CLONE_FS)), so the
    // walk may step into each folder and read its entries by name, not by full path.
    bool changesDirectory = false;
};

// Walks a location's tree, metadata only: no file is opened, no symbolic link below
// the root is followed and the root's drive is never left. Counted files go to the
// sink in batches of 2000. Throws ScanError when the root cannot be walked,
// CancellationError when the flag is raised, and whatever the sink throws.
ScanReport walkTree(const QString &root, const ScanRules &rules,
                    const CancellationFlag &cancellation, ScanSink &sink, WalkOptions options);

// The walk for estimates: every batch goes to onBatch, birth times included, and no
// progress is reported.
ScanReport walkForEstimates(const QString &root, const ScanRules &rules,
                            const std::function<void(const std::vector<ScanEntry> &)> &onBatch,
                            const CancellationFlag &cancellation);

// The walk of a check: every batch is staged through the prepared staging insert in a
// transaction of its own, so the staging table only ever holds whole batches.
ScanReport walkForCheck(const QString &root, const ScanRules &rules,
                        const std::function<void(const ScanProgress &)> &progress,
                        const CancellationFlag &cancellation, SQLiteConnection &connection,
                        SQLiteStatement &statement);

} // namespace tallyro::history
