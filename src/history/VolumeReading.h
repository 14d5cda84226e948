#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

namespace tallyro::history {

// One capacity reading of a drive.
struct VolumeReading {
    QString id;
    QString name;
    QString mountPath;
    std::int64_t totalBytes = 0;
    // Space not in use, the file system's reserve included.
    std::int64_t freeBytes = 0;
    // What the user may still write: free space less the reserve, never above freeBytes when
    // read on Linux. A figure above freeBytes would be space the system frees on demand.
    std::int64_t availableBytes = 0;
    std::optional<std::int64_t> volumeUsedBytes;
    std::optional<std::int64_t> snapshotCount;
    bool isInternal = false;
    QDateTime readAt;
    // Where the reading was made in one of the volumes that share one file system's space (a
    // btrfs subvolume), the name of the file system as a whole: `name` names that volume
    // alone. Absent elsewhere, for a file system without a name, and in older readings.
    std::optional<QString> fileSystemName;

    bool operator==(const VolumeReading &) const = default;

    // Total less free space, never below zero.
    std::int64_t usedBytes() const;
    // "600.0 GB used of 1.00 TB · 400.0 GB free + 50.0 GB purgeable"
    QString capacitySummary(const QLocale &locale = QLocale()) const;
};

} // namespace tallyro::history
