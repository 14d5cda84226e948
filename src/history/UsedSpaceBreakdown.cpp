/*
 * Splits a reading's used bytes into parts that sum exactly to used: Trash first, then files, then
 * notVisible, with otherVolumes holding whatever lies outside visible.
 */
#include "history/UsedSpaceBreakdown.h"

#include "history/SaturatingArithmetic.h"

#include <algorithm>

namespace tallyro::history {

UsedSpaceBreakdown UsedSpaceBreakdown::fromReading(const VolumeReading &reading,
                                                   std::int64_t files, std::int64_t trash)
{
    const std::int64_t used = reading.usedBytes();
    const std::int64_t volumeUsed = reading.volumeUsedBytes.value_or(used);
    // visible is clamped to [0, used]. With used 100, volumeUsed 80, trash 30 and files 70, this
    // gives trash 30, files 50 (the rest), notVisible 0 and otherVolumes 20, which sum to 100.
    const std::int64_t visible = std::min(std::max<std::int64_t>(volumeUsed, 0), used);

    UsedSpaceBreakdown breakdown;
    breakdown.trash = std::min(std::max<std::int64_t>(trash, 0), visible);
    const std::int64_t rest = visible - breakdown.trash;
    breakdown.files = std::min(std::max<std::int64_t>(files, 0), rest);
    breakdown.notVisible = rest - breakdown.files;
    breakdown.otherVolumes = used - visible;
    const std::int64_t purgeable = saturatingSubtract(reading.availableBytes, reading.freeBytes);
    breakdown.purgeable = purgeable < 0 ? 0 : std::min(purgeable, used);
    breakdown.snapshotCount = reading.snapshotCount;
    breakdown.total = reading.totalBytes;
    return breakdown;
}

} // namespace tallyro::history
