#pragma once

#include "history/VolumeReading.h"

#include <cstdint>
#include <optional>

namespace tallyro::history {

// A drive's used space split into parts that add up to it exactly; purgeable space is
// reported beside the split, never inside it.
struct UsedSpaceBreakdown {
    std::int64_t files = 0;
    std::int64_t trash = 0;
    std::int64_t notVisible = 0;
    std::int64_t otherVolumes = 0;
    std::int64_t purgeable = 0;
    std::optional<std::int64_t> snapshotCount;
    std::int64_t total = 0;

    bool operator==(const UsedSpaceBreakdown &) const = default;

    // The only way a breakdown is made: clamps the counted files and Trash into the
    // reading's used space, Trash first.
    static UsedSpaceBreakdown fromReading(const VolumeReading &reading, std::int64_t files,
                                          std::int64_t trash);
};

} // namespace tallyro::history
