#pragma once

#include "history/CancellationFlag.h"
#include "history/FileTreeWalk.h"
#include "history/ScanReport.h"
#include "history/ScanRules.h"
#include "history/ScanSink.h"

#include <QString>

namespace tallyro::history {

// walkTree with the tree read on a helper thread, so that reading the tree and handling
// its batches overlap. The helper gets a working directory of its own where the system
// allows, so the walk reads entries by name. The sink is still called only on the
// calling thread, in walk order, and the call returns or throws only when both sides
// have finished: the sink's error first, otherwise the walk's.
ScanReport walkTreeOverlapped(const QString &root, const ScanRules &rules,
                              const CancellationFlag &cancellation, ScanSink &sink,
                              WalkOptions options);

} // namespace tallyro::history
