#pragma once

#include <cstdint>

namespace tallyro::history {

// How far a running walk has come.
struct ScanProgress {
    std::int64_t filesSeen = 0;
    std::int64_t bytesSeen = 0;
    double elapsed = 0; // seconds since the walk started

    bool operator==(const ScanProgress &) const = default;
};

} // namespace tallyro::history
