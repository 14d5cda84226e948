/*
 * Assembles the example history snapshot. make walks the 90 retained days through generateDays,
 * which decides per offset which locations were checked or partial and which days get scripted or
 * drawn changes, filling the Builder. It then derives end-of-day sizes with trackedTotals, adds
 * the fixed locations, volume readings and drive breakdown, and sorts the measured changes and,
 * with estimates, the drive's estimated changes by day into the returned source.
 */
#include "example/ExampleHistory.h"

#include "example/ExampleDayChanges.h"
#include "example/ExampleEstimates.h"
#include "example/ExampleHistoryBuilder.h"
#include "example/ExampleLocations.h"
#include "example/ExampleTodayChanges.h"
#include "history/ChangeTotals.h"
#include "history/EstimateTotals.h"
#include "history/HistorySnapshot.h"
#include "history/TrackedLocation.h"
#include "history/UsedSpaceBreakdown.h"
#include "history/VolumeReading.h"

namespace tallyro::example::ExampleHistory {

namespace {

using history::LocalDay;
using history::LocationID;

// With estimates the drive's tracking starts 30 days back and earlier days are estimated; without
// them it shares the home start, 120 days back, and is unchecked from offset 45 through 52.
constexpr int retainedDays = 90;
constexpr int driveStartOffset = 30;
constexpr int homeStartOffset = 120;
constexpr int driveGapFirst = 45;
constexpr int driveGapLast = 52;

using DaySets = std::map<LocationID, std::set<LocalDay>>;

struct DayPlan {
    DaySets checkedDays;
    DaySets partialDays;
};

// Walks the 90 days from today backwards: marks the checked and partial days and generates
// each day's changes, so today's changes get the lowest ids.
DayPlan generateDays(Builder &builder, LocalDay today, const QDateTime &checkTime,
                     bool includeEstimates)
{
    const LocationID home = homeLocation();
    const LocationID drive = driveLocation();
    // Both locations start with empty sets, so each has an entry even if no day is added for it.
    DayPlan plan{{{home, {}}, {drive, {}}}, {{home, {}}, {drive, {}}}};
    const QDateTime startOfToday = today.startDate(builder.calendar);
    for (int offset = 0; offset < retainedDays; ++offset) {
        const LocalDay day = today.addingDays(-offset, builder.calendar);
        // A no-check day gets neither a check nor any changes.
        if (noCheckOffsets().contains(offset))
            continue;
        // With estimates the drive is checked on offsets 0 to 29 plus its tracking start day,
        // offset 30, which gets no drawn drive changes; without them it misses offsets 45 to 52
        // only.
        const bool includesDrive = includeEstimates
                                       ? offset < driveStartOffset
                                       : offset < driveGapFirst || offset > driveGapLast;
        plan.checkedDays[home].insert(day);
        if (includesDrive || (includeEstimates && offset == driveStartOffset))
            plan.checkedDays[drive].insert(day);
        if (partialOffsets().contains(offset))
            plan.partialDays[home].insert(day);
        if (offset == 0)
            todayChanges(builder, today, startOfToday, checkTime);
        else if (!quietOffsets().contains(offset))
            dayChanges(builder, day, offset, includesDrive);
    }
    return plan;
}

std::vector<history::TrackedLocation> exampleLocations(const QDateTime &checkTime,
                                                       LocalDay homeStart, LocalDay driveStart)
{
    using history::LocationKind;
    using history::LocationStatus;
    return {
        {homeLocation(), QStringLiteral("quill"), QStringLiteral("/home/quill"),
         LocationKind::folder, homeVolumeID(), LocationStatus::active,
         currentSizes().at(homeLocation()), checkTime, homeStart, std::nullopt},
        {driveLocation(), QStringLiteral("Studio SSD"), QStringLiteral("/media/quill/Studio SSD"),
         LocationKind::volume, driveVolumeID(), LocationStatus::active,
         currentSizes().at(driveLocation()), checkTime, driveStart, std::nullopt},
    };
}

// As Linux reads them: the internal ext4 drive keeps 5% of its blocks in reserve, so less is
// available than free; the external drive keeps none. Linux reports neither a volume's own
// share of its disk nor local snapshots.
std::vector<history::VolumeReading> exampleVolumes(const QDateTime &checkTime)
{
    // The home reading's third figure is 49,733,129,216 bytes below its second, about 5% of its
    // first; the drive's two figures are equal.
    return {
        {homeVolumeID(), QStringLiteral("Internal Drive"), QStringLiteral("/"), 994'662'584'320,
         362'151'129'216, 312'418'000'000, std::nullopt, std::nullopt, true, checkTime,
         std::nullopt},
        {driveVolumeID(), QStringLiteral("Studio SSD"), QStringLiteral("/media/quill/Studio SSD"),
         2'000'398'934'016, 763'514'000'000, 763'514'000'000, std::nullopt, std::nullopt, false,
         checkTime, std::nullopt},
    };
}

} // namespace

const std::set<int> &noCheckOffsets()
{
    static const std::set<int> offsets{33, 34, 61, 76, 77, 78};
    return offsets;
}

const std::set<int> &quietOffsets()
{
    static const std::set<int> offsets{6, 13, 41};
    return offsets;
}

const std::set<int> &partialOffsets()
{
    static const std::set<int> offsets{20};
    return offsets;
}

const std::map<LocationID, std::int64_t> &currentSizes()
{
    static const std::map<LocationID, std::int64_t> sizes{
        {homeLocation(), 412'640'000'000},
        {driveLocation(), 1'212'400'000'000},
    };
    return sizes;
}

ExampleHistorySource make(const QDateTime &now, const QTimeZone &calendar,
                          bool includeEstimates)
{
    const LocalDay today = LocalDay::fromDate(now, calendar);
    const QDateTime lastCheck = checkTime(now, calendar);
    // Measured ids start at 1; estimated ones count down from -1.
    Builder builder{calendar, {}, 1};
    DayPlan plan = generateDays(builder, today, lastCheck, includeEstimates);

    history::HistorySnapshot snapshot;
    snapshot.isExample = true;
    snapshot.today = today;
    snapshot.retentionDays = retainedDays;
    // Computed here, before the loop below moves the changes out of builder.changes.
    snapshot.trackedTotals = trackedTotals(builder.changes, plan.checkedDays, today, calendar);
    const LocalDay homeStart = today.addingDays(-homeStartOffset, calendar);
    // Without estimates the drive shares the home folder's start, so every retained day follows
    // its tracking start.
    const LocalDay driveStart =
        includeEstimates ? today.addingDays(-driveStartOffset, calendar) : homeStart;
    snapshot.locations = exampleLocations(lastCheck, homeStart, driveStart);
    snapshot.volumes = exampleVolumes(lastCheck);
    // volumes[1] is the drive, since exampleVolumes lists the home volume first.
    snapshot.breakdowns.emplace(std::pair(driveVolumeID(), snapshot.volumes[1].mountPath),
                                history::UsedSpaceBreakdown::fromReading(
                                    snapshot.volumes[1], 1'214'830'000'000, 6'210'000'000));
    snapshot.checkedDays = std::move(plan.checkedDays);
    snapshot.partialDays = std::move(plan.partialDays);

    ExampleHistorySource::ChangesByDay changesByDay;
    for (history::FileChange &change : builder.changes) {
        // Each change counts as one file in its location's total for its day.
        snapshot.dayTotals[change.locationID][change.day].add(change.byteDelta, 1);
        changesByDay[change.day].push_back(std::move(change));
    }
    ExampleHistorySource::ChangesByDay estimatesByDay;
    if (includeEstimates) {
        for (history::FileChange &change : estimatedChanges(today, driveStart, calendar)) {
            // Estimates of the same location and day add up into one total of bytes and files.
            snapshot.estimates[change.locationID][change.day] +=
                history::EstimateTotals{change.byteDelta, change.fileCount};
            estimatesByDay[change.day].push_back(std::move(change));
        }
    }
    return ExampleHistorySource(std::move(snapshot), std::move(changesByDay),
                                std::move(estimatesByDay));
}

QDateTime checkTime(const QDateTime &now, const QTimeZone &calendar)
{
    // Stepping back from now, rather than rebuilding the clock time, keeps the result right in
    // the hour that repeats when daylight saving ends.
    const QDateTime local = now.toTimeZone(calendar);
    // An instant the zone cannot represent is returned unchanged.
    if (!local.isValid())
        return now;
    const QTime clock = local.time();
    // At 14:37:12.500 the minute is 2 past a multiple of five, so 2 min 12.5 s, 132,500 ms, are
    // taken off, giving 14:35:00.000.
    const qint64 pastStep =
        qint64{clock.minute() % 5} * 60'000 + qint64{clock.second()} * 1'000 + clock.msec();
    return now.addMSecs(-pastStep).toUTC();
}

std::map<LocationID, std::map<LocalDay, std::int64_t>>
trackedTotals(const std::vector<history::FileChange> &changes,
              const std::map<LocationID, std::set<LocalDay>> &checkedDays, LocalDay today,
              const QTimeZone &calendar)
{
    std::map<LocationID, std::map<LocalDay, std::int64_t>> net;
    for (const history::FileChange &change : changes)
        net[change.locationID][change.day] += change.byteDelta;

    std::map<LocationID, std::map<LocalDay, std::int64_t>> series;
    // Only locations listed in currentSizes get a series.
    for (const auto &[location, currentSize] : currentSizes()) {
        const auto checked = checkedDays.find(location);
        const auto locationNet = net.find(location);
        // The walk starts at today's size and goes back; each checked day records the running size
        // before its own net is taken off, so 1,000 today with a net of +50 gives 950 for the day
        // before.
        std::int64_t running = currentSize;
        for (int offset = 0; offset < retainedDays; ++offset) {
            const LocalDay day = today.addingDays(-offset, calendar);
            // Days without a check get no entry, and their net is never subtracted.
            if (checked == checkedDays.end() || !checked->second.contains(day))
                continue;
            series[location][day] = running;
            if (locationNet != net.end()) {
                if (const auto dayNet = locationNet->second.find(day);
                    dayNet != locationNet->second.end())
                    running -= dayNet->second;
            }
        }
    }
    return series;
}

} // namespace tallyro::example::ExampleHistory
