#pragma once

#include "history/ChangeTotals.h"
#include "history/DayRange.h"
#include "history/DayState.h"
#include "history/EstimateTotals.h"
#include "history/LocalDay.h"
#include "history/LocationID.h"
#include "history/LocationScope.h"
#include "history/TrackedLocation.h"
#include "history/UsedSpaceBreakdown.h"
#include "history/VolumeReading.h"
#include "platform/SystemTimeZone.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace tallyro::history {

// The immutable view of history every page reads. Built whole by the store or the example
// history and replaced whole on reload; its queries are pure.
struct HistorySnapshot {
    // A day's tracked size in a scope.
    struct TrackedPoint {
        LocalDay day;
        std::int64_t bytes = 0;

        bool operator==(const TrackedPoint &) const = default;
    };

    // Recorded sums over a range: unchecked days are unknown, not zero, so they are
    // counted apart from the recorded ones.
    struct PeriodTotals {
        ChangeTotals totals;
        std::int64_t recordedDays = 0;
        std::int64_t dayCount = 0;

        bool operator==(const PeriodTotals &) const = default;
    };

    // Estimated sums over a range and the number of its days that had an estimate.
    struct EstimateRangeTotals {
        std::int64_t bytes = 0;
        std::int64_t files = 0;
        std::int64_t dayCount = 0;

        bool operator==(const EstimateRangeTotals &) const = default;
    };

    bool isExample = false;
    LocalDay today;
    std::int64_t retentionDays = 90;
    // Every location, also those no longer checked, in the store's order.
    std::vector<TrackedLocation> locations;
    // The latest capacity reading of each drive at each mount path it was read at: the btrfs
    // subvolumes of one file system share its identifier, and each is read where it is
    // mounted.
    std::vector<VolumeReading> volumes;
    std::map<LocationID, std::set<LocalDay>> checkedDays;
    std::map<LocationID, std::set<LocalDay>> partialDays;
    // Tracked size as of each checked day; may reach back before the retention window.
    std::map<LocationID, std::map<LocalDay, std::int64_t>> trackedTotals;
    std::map<LocationID, std::map<LocalDay, ChangeTotals>> dayTotals;
    std::map<LocationID, std::map<LocalDay, EstimateTotals>> estimates;
    // Of each drive checked whole, keyed by volume identifier and the location's mount
    // path: btrfs subvolumes share one identifier.
    std::map<std::pair<QString, QString>, UsedSpaceBreakdown> breakdowns;

    bool operator==(const HistorySnapshot &) const = default;

    std::vector<TrackedLocation> locationsInScope(const LocationScope &scope) const;
    std::optional<TrackedLocation> location(const LocationID &id) const;
    DayState dayState(LocalDay day, const LocationScope &scope) const;
    PeriodTotals periodTotals(const DayRange &range, const LocationScope &scope,
                              const QTimeZone &zone = platform::SystemTimeZone::current()) const;
    // Days without a recorded state leave gaps; a location's size carries forward from its
    // last checked day through the days it counts for, and no further.
    std::vector<TrackedPoint> trackedSeries(const std::vector<LocalDay> &days,
                                            const LocationScope &scope) const;
    // One line for each drive that holds a location of the scope, in snapshot order: the
    // reading made where its locations lie. Where they lie in several subvolumes of one file
    // system, or the reading was made in another one, the line is named for the file system.
    std::vector<VolumeReading> volumesInScope(const LocationScope &scope) const;
    // The drive's latest reading, wherever it was made.
    const VolumeReading *latestReading(const QString &volumeID) const;
    std::optional<QDateTime> lastCheckDates(const LocationScope &scope) const;
    // Every location still checked, whatever the scope.
    std::vector<TrackedLocation> locationsAwaitingFirstCheck() const;
    bool hasRecordedChanges() const;
    // The day's estimate summed over the scope; absent when it counts no file.
    std::optional<EstimateTotals> estimate(LocalDay day, const LocationScope &scope) const;
    bool hasEstimates(const LocationScope &scope) const;
    EstimateRangeTotals
    estimateTotals(const DayRange &range, const LocationScope &scope,
                   const QTimeZone &zone = platform::SystemTimeZone::current()) const;
};

} // namespace tallyro::history
