#pragma once

#include "history/FileChange.h"

#include <QHashFunctions>

#include <cstdint>
#include <vector>

namespace tallyro::history {

// Bytes added, bytes freed and the number of files the changes stand for. Sums saturate
// at the largest 64-bit value rather than wrap around.
struct ChangeTotals {
    std::int64_t added = 0;
    std::int64_t freed = 0;
    std::int64_t count = 0;

    bool operator==(const ChangeTotals &) const = default;

    // Rule of signs: a delta of 1 or more goes to added, any other delta's magnitude to
    // freed; the file count is counted either way.
    void add(std::int64_t byteDelta, std::int64_t fileCount);
    void add(const FileChange &change) { add(change.byteDelta, change.fileCount); }
    ChangeTotals &operator+=(const ChangeTotals &other);

    std::int64_t net() const;

    static ChangeTotals summing(const std::vector<FileChange> &changes);
};

inline size_t qHash(const ChangeTotals &totals, size_t seed = 0)
{
    return qHashMulti(seed, totals.added, totals.freed, totals.count);
}

} // namespace tallyro::history
