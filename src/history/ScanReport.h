#pragma once

#include "history/UnreadableFolder.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace tallyro::history {

// What one walk found.
struct ScanReport {
    std::int64_t filesSeen = 0;      // counted files, one per path (hard links included)
    std::int64_t totalBytes = 0;     // logical bytes of the counted files
    std::int64_t allocatedBytes = 0; // blocks of every file not skipped, each inode once
    std::int64_t trashBytes = 0;     // the part of allocatedBytes found in trash folders
    std::int64_t cloudOnlyBytes = 0; // files whose contents live elsewhere: none on Linux
    std::vector<UnreadableFolder> unreadable; // ascending by path bytes
    std::vector<QByteArray> cloudOnlyFolders; // none on Linux
    // Mount points below the root (folders or files), ascending by path bytes: what they
    // cover is hidden from the walk, not gone.
    std::vector<QByteArray> coveredPaths;

    bool operator==(const ScanReport &) const = default;
};

} // namespace tallyro::history
