#pragma once

#include "history/LocationID.h"
#include "history/LocationKind.h"
#include "history/LocationStatus.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace tallyro::history {

// One included folder or drive as the `locations` table keeps it.
struct LocationRecord {
    LocationID id;
    QString name;
    QString path;
    // Where the walk starts; differs from `path` for the startup drive.
    QString scanPath;
    LocationKind kind = LocationKind::folder;
    QString volumeID;
    QString volumeName;
    bool caseSensitive = false;
    std::optional<QByteArray> bookmark;
    QDateTime addedAt;
    // Present once the location was stopped; its history stays readable.
    std::optional<QDateTime> removedAt;
    // Present once its first check (the starting point) was committed.
    std::optional<QDateTime> baselineAt;
    std::optional<QDateTime> lastCheckAt;
    // Where its latest committed check stands among all checks this history committed, later
    // ones higher: the clock may be set back or repeat a time, this order does neither.
    // Absent before the first check.
    std::optional<std::int64_t> lastCheckOrder;
    std::int64_t trackedBytes = 0;
    LocationStatus status = LocationStatus::active;
    std::optional<QDateTime> estimatedAt;
    // The btrfs subvolume a whole drive stands for, which finds it wherever it is mounted.
    // Absent for folders, other file systems and drives included before it was kept.
    std::optional<QString> subvolume;

    bool operator==(const LocationRecord &) const = default;
};

} // namespace tallyro::history
