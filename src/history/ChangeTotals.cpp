/*
 * Accumulates byte changes into separate added and freed totals plus a file count, using
 * saturating arithmetic so that large sums stop at the limit instead of wrapping.
 */
#include "history/ChangeTotals.h"

#include "history/SaturatingArithmetic.h"

namespace tallyro::history {

void ChangeTotals::add(std::int64_t byteDelta, std::int64_t fileCount)
{
    // A zero delta lands in freed with magnitude 0, leaving the byte totals unchanged but still
    // counting its files.
    if (byteDelta >= 1)
        added = saturatingAdd(added, byteDelta);
    else
        freed = saturatingAdd(freed, clampedMagnitude(byteDelta));
    count = saturatingAdd(count, fileCount);
}

ChangeTotals &ChangeTotals::operator+=(const ChangeTotals &other)
{
    added = saturatingAdd(added, other.added);
    freed = saturatingAdd(freed, other.freed);
    count = saturatingAdd(count, other.count);
    return *this;
}

std::int64_t ChangeTotals::net() const
{
    return saturatingSubtract(added, freed);
}

ChangeTotals ChangeTotals::summing(const std::vector<FileChange> &changes)
{
    ChangeTotals totals;
    for (const FileChange &change : changes)
        totals.add(change);
    return totals;
}

} // namespace tallyro::history
