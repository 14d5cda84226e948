#pragma once

#include <QByteArray>

#include <cstdint>

namespace tallyro::history {

// One counted regular file of a walk.
struct ScanEntry {
    QByteArray relativePath; // the file name bytes below the root, joined with "/"
    std::int64_t size = 0;   // logical size in bytes
    // Birth time in seconds since 1970, NaN where the file system keeps none; only
    // estimate walks read it.
    double created = 0;

    bool operator==(const ScanEntry &) const = default;
};

} // namespace tallyro::history
