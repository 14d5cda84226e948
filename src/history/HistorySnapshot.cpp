/*
 * Answers the snapshot's queries by walking the locations a scope admits, in store order, and
 * looking up each one in the per-location maps. dayState is the core: it decides from checkedDays,
 * partialDays and dayTotals whether a day is recorded, and falls back to estimate when no location
 * checked it. periodTotals, trackedSeries and estimateTotals call dayState or estimate day by day,
 * so they follow the same rules. volumesInScope pairs each location with the reading made where it
 * lies, falling back to the drive's latest reading, and merges a drive's readings into one line.
 * Every returned pointer points into the snapshot's own vectors, so it lasts only as long as the
 * snapshot.
 */
#include "history/HistorySnapshot.h"

#include "history/SaturatingArithmetic.h"
#include "platform/MountTable.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace tallyro::history {

namespace {

// Gives a pointer into the map instead of a copy, or null when the key is absent, so callers can
// look through nested maps without inserting anything.
template <typename Map>
const typename Map::mapped_type *entryFor(const Map &map, const typename Map::key_type &key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

bool setHolds(const std::map<LocationID, std::set<LocalDay>> &days, const LocationID &id,
              LocalDay day)
{
    const auto *set = entryFor(days, id);
    return set != nullptr && set->contains(day);
}

// Visits the scope's locations in order without copying them.
template <typename Visit>
void forEachInScope(const std::vector<TrackedLocation> &locations, const LocationScope &scope,
                    Visit visit)
{
    for (const TrackedLocation &location : locations) {
        // A scope that is not all must hold a location ID, which is dereferenced here; only the
        // location with that ID is visited.
        if (scope.isAll() || location.id == *scope.locationID)
            visit(location);
    }
}

// The reading made where the location lies: at a whole drive's own mount path, at the mount
// path that holds a folder most closely.
const VolumeReading *readingWhere(const std::vector<VolumeReading> &volumes,
                                  const TrackedLocation &location)
{
    // A drive location needs a reading at exactly its path; a folder takes the holding reading
    // with the longest mount path, so a folder below /home with readings at / and /home gets the
    // one at /home.
    const VolumeReading *closest = nullptr;
    for (const VolumeReading &reading : volumes) {
        const bool holds = location.kind == LocationKind::volume
            ? reading.mountPath == location.path
            : platform::MountTable::isAtOrBelow(location.path, reading.mountPath);
        if (reading.id == location.volumeID && holds
            && (!closest || closest->mountPath.size() < reading.mountPath.size()))
            closest = &reading;
    }
    return closest;
}

// The name of a line that stands for several volumes of one file system, where no one
// volume's name may stand for the others: the file system's, else all of theirs.
QString fileSystemName(const std::vector<const VolumeReading *> &readings)
{
    // The latest reading that knows the file system's name supplies it; otherwise each distinct
    // volume name appears once, joined in the locale's list style, so in English "root" and "home"
    // become "root and home".
    const VolumeReading *latestNamed = nullptr;
    QStringList names;
    for (const VolumeReading *reading : readings) {
        if (reading->fileSystemName && (!latestNamed || latestNamed->readAt < reading->readAt))
            latestNamed = reading;
        if (!names.contains(reading->name))
            names << reading->name;
    }
    return latestNamed ? *latestNamed->fileSystemName : QLocale().createSeparatedList(names);
}

// The readings of one drive that a scope's locations were read at.
struct DriveLine {
    std::vector<const VolumeReading *> readings;
    // A location of the scope has no reading made where it lies: another volume's stands in.
    bool readElsewhere = false;

    // The latest figures, under the name of all the volumes they stand for.
    VolumeReading reading() const
    {
        // readings is not empty here, because volumesInScope only calls this for lines with a
        // reading; the latest reading's figures are copied and only its name may change.
        VolumeReading line = **std::max_element(
            readings.begin(), readings.end(),
            [](const auto *left, const auto *right) { return left->readAt < right->readAt; });
        // A single reading made where every location lies keeps its own volume name.
        if (readings.size() > 1 || readElsewhere)
            line.name = fileSystemName(readings);
        return line;
    }
};

} // namespace

std::vector<TrackedLocation> HistorySnapshot::locationsInScope(const LocationScope &scope) const
{
    std::vector<TrackedLocation> inScope;
    forEachInScope(locations, scope,
                   [&](const TrackedLocation &location) { inScope.push_back(location); });
    return inScope;
}

std::optional<TrackedLocation> HistorySnapshot::location(const LocationID &id) const
{
    const auto found =
        std::find_if(locations.begin(), locations.end(),
                     [&](const TrackedLocation &location) { return location.id == id; });
    if (found == locations.end())
        return std::nullopt;
    return *found;
}

DayState HistorySnapshot::dayState(LocalDay day, const LocationScope &scope) const
{
    // Days after today are future whatever the maps hold.
    if (day > today)
        return DayState::future();
    std::size_t trackedCount = 0;
    std::vector<const TrackedLocation *> checked;
    forEachInScope(locations, scope, [&](const TrackedLocation &location) {
        // A location that does not count for the day is neither tracked nor expected to be checked
        // on it.
        if (!location.countsFor(day))
            return;
        ++trackedCount;
        if (setHolds(checkedDays, location.id, day))
            checked.push_back(&location);
    });
    // With no location checked that day, the estimate stands in, and a day with no estimated file
    // reads as having no check.
    if (checked.empty()) {
        if (const auto estimated = estimate(day, scope))
            return DayState::estimated(*estimated);
        return DayState::noCheck();
    }
    ChangeTotals totals;
    // Three tracked locations with two checked make the day partial even when neither is in
    // partialDays.
    bool partial = checked.size() < trackedCount;
    for (const TrackedLocation *location : checked) {
        // A checked day with no recorded totals adds zero changes.
        if (const auto *days = entryFor(dayTotals, location->id)) {
            if (const auto *dayEntry = entryFor(*days, day))
                totals += *dayEntry;
        }
        partial = partial || setHolds(partialDays, location->id, day);
    }
    return DayState::recorded(totals, partial);
}

HistorySnapshot::PeriodTotals HistorySnapshot::periodTotals(const DayRange &range,
                                                            const LocationScope &scope,
                                                            const QTimeZone &zone) const
{
    PeriodTotals result;
    const std::vector<LocalDay> days = range.lowerBound.daysThrough(range.upperBound, zone);
    for (const LocalDay day : days) {
        const DayState state = dayState(day, scope);
        // Future, estimated and unchecked days add nothing but still count in dayCount, so
        // recordedDays never exceeds dayCount.
        if (!state.isRecorded())
            continue;
        result.totals += state.totals();
        ++result.recordedDays;
    }
    result.dayCount = static_cast<std::int64_t>(days.size());
    return result;
}

std::vector<HistorySnapshot::TrackedPoint>
HistorySnapshot::trackedSeries(const std::vector<LocalDay> &days, const LocationScope &scope) const
{
    // Each location's sizes are already in day order in its map.
    std::vector<std::pair<const TrackedLocation *, const std::map<LocalDay, std::int64_t> *>>
        sizes;
    // Locations with no tracked sizes at all are dropped once here instead of on every day.
    forEachInScope(locations, scope, [&](const TrackedLocation &location) {
        if (const auto *entries = entryFor(trackedTotals, location.id))
            sizes.emplace_back(&location, entries);
    });
    std::vector<TrackedPoint> series;
    for (const LocalDay day : days) {
        // Only recorded days get a point, so an estimated or unchecked day leaves a gap even where
        // a size could carry forward.
        if (!dayState(day, scope).isRecorded())
            continue;
        std::int64_t sum = 0;
        bool contributed = false;
        for (const auto &[location, entries] : sizes) {
            // A size carries forward between checks, never past the day tracking stopped:
            // the day states no longer count the location then either.
            if (!location->countsFor(day))
                continue;
            // upper_bound finds the first size after the day, so the entry before it is the latest
            // on or before it; with sizes on days 3 and 7, day 5 takes the day-3 size and day 1
            // has none.
            auto after = entries->upper_bound(day);
            if (after == entries->begin())
                continue;
            // Sums clamp at the limit instead of overflowing.
            sum = saturatingAdd(sum, std::prev(after)->second);
            contributed = true;
        }
        // A day when no location had a size yet gets no point rather than a zero.
        if (contributed)
            series.push_back({day, sum});
    }
    return series;
}

std::vector<VolumeReading> HistorySnapshot::volumesInScope(const LocationScope &scope) const
{
    // Lines are keyed by volume identifier, so all the subvolumes of one file system fall into one
    // line.
    std::map<QString, DriveLine> lines;
    forEachInScope(locations, scope, [&](const TrackedLocation &location) {
        const VolumeReading *reading = readingWhere(volumes, location);
        DriveLine &line = lines[location.volumeID];
        // One location without a reading where it lies marks the whole line, even when others have
        // one.
        line.readElsewhere = line.readElsewhere || reading == nullptr;
        if (!reading)
            reading = latestReading(location.volumeID);
        // A reading met by several locations is kept once.
        if (reading && std::find(line.readings.begin(), line.readings.end(), reading)
                           == line.readings.end())
            line.readings.push_back(reading);
    });
    std::vector<VolumeReading> shown;
    // Output follows the order of volumes; erasing the line at its first match keeps a drive with
    // several readings to one line.
    for (const VolumeReading &reading : volumes) {
        const auto line = lines.find(reading.id);
        if (line != lines.end() && !line->second.readings.empty()) {
            shown.push_back(line->second.reading());
            lines.erase(line);
        }
    }
    return shown;
}

const VolumeReading *HistorySnapshot::latestReading(const QString &volumeID) const
{
    const VolumeReading *latest = nullptr;
    for (const VolumeReading &reading : volumes) {
        if (reading.id == volumeID && (!latest || latest->readAt < reading.readAt))
            latest = &reading;
    }
    return latest;
}

std::optional<QDateTime> HistorySnapshot::lastCheckDates(const LocationScope &scope) const
{
    std::optional<QDateTime> latest;
    forEachInScope(locations, scope, [&](const TrackedLocation &location) {
        // Locations never checked are ignored; the result is absent when no location in scope was
        // checked.
        if (location.lastCheck && (!latest || *latest < *location.lastCheck))
            latest = location.lastCheck;
    });
    return latest;
}

std::vector<TrackedLocation> HistorySnapshot::locationsAwaitingFirstCheck() const
{
    std::vector<TrackedLocation> stillChecked;
    // The scope plays no part: every location without a tracking end is kept.
    std::copy_if(locations.begin(), locations.end(), std::back_inserter(stillChecked),
                 [](const TrackedLocation &location) { return !location.trackingEnd; });
    return stillChecked;
}

bool HistorySnapshot::hasRecordedChanges() const
{
    return std::any_of(dayTotals.begin(), dayTotals.end(), [](const auto &location) {
        // A day whose count is zero holds no change.
        return std::any_of(location.second.begin(), location.second.end(),
                           [](const auto &day) { return day.second.count >= 1; });
    });
}

std::optional<EstimateTotals> HistorySnapshot::estimate(LocalDay day,
                                                        const LocationScope &scope) const
{
    EstimateTotals sum;
    forEachInScope(locations, scope, [&](const TrackedLocation &location) {
        if (const auto *days = entryFor(estimates, location.id)) {
            if (const auto *dayEntry = entryFor(*days, day))
                sum += *dayEntry;
        }
    });
    // Summed bytes alone do not make an estimate; at least one file must be counted.
    if (sum.files < 1)
        return std::nullopt;
    return sum;
}

bool HistorySnapshot::hasEstimates(const LocationScope &scope) const
{
    bool found = false;
    forEachInScope(locations, scope, [&](const TrackedLocation &location) {
        const auto *days = entryFor(estimates, location.id);
        // This is true when any scoped location has an estimate for any day at all, whatever the
        // range.
        found = found || (days != nullptr && !days->empty());
    });
    return found;
}

HistorySnapshot::EstimateRangeTotals
HistorySnapshot::estimateTotals(const DayRange &range, const LocationScope &scope,
                                const QTimeZone &zone) const
{
    EstimateTotals sum;
    std::int64_t dayCount = 0;
    // Only days that have an estimate count toward dayCount.
    for (const LocalDay day : range.lowerBound.daysThrough(range.upperBound, zone)) {
        if (const auto dayEstimate = estimate(day, scope)) {
            sum += *dayEstimate;
            ++dayCount;
        }
    }
    return {sum.bytes, sum.files, dayCount};
}

} // namespace tallyro::history
