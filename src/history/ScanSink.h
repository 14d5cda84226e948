#pragma once

#include "history/ScanEntry.h"
#include "history/ScanProgress.h"

#include <vector>

namespace tallyro::history {

// Where a walk delivers what it counts. Both calls come on the walking thread.
class ScanSink {
public:
    virtual ~ScanSink() = default;

    // Takes one batch of up to 2000 entries; an exception ends the walk unchanged.
    virtual void flush(const std::vector<ScanEntry> &batch) = 0;
    // At most every quarter second during the walk, and once at its end.
    virtual void progress(const ScanProgress &progress) = 0;
};

} // namespace tallyro::history
