#pragma once

#include <cstdint>

namespace tallyro::platform {

// When a file was made, to the nanosecond, as statx reports it.
struct BirthTime {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;

    bool operator==(const BirthTime &) const = default;
};

} // namespace tallyro::platform
