#pragma once

#include <QHashFunctions>

#include <cstdint>

namespace tallyro::history {

// History estimated from file dates: current sizes and number of the counted files.
// Always kept apart from measured totals.
struct EstimateTotals {
    std::int64_t bytes = 0;
    std::int64_t files = 0;

    bool operator==(const EstimateTotals &) const = default;

    EstimateTotals &operator+=(const EstimateTotals &other);
};

inline size_t qHash(const EstimateTotals &totals, size_t seed = 0)
{
    return qHashMulti(seed, totals.bytes, totals.files);
}

} // namespace tallyro::history
