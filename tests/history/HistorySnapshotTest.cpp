/*
 * Checks HistorySnapshot's queries on snapshots filled in by hand, without a store. It covers how
 * a day is classed over a scope, and how period, estimate and tracked-size totals add up. It also
 * covers lookups by scope, volume and location. Days are given as offsets from a fixed today
 * through dayAt, always counted in the same time zone.
 */
#include "history/HistorySnapshot.h"

#include <gtest/gtest.h>

using namespace tallyro::history;

namespace {

const QTimeZone newYork("America/New_York");
const LocationID folderA{"A"};
const LocationID folderB{"B"};
const LocalDay today{2025, 3, 20};

LocalDay dayAt(std::int64_t offset)
{
    return today.addingDays(offset, newYork);
}

// The volume defaults to "disk", the ID ScopeQueries gives its disk volume, so only a location
// passed another volume lands elsewhere.
TrackedLocation tracked(const LocationID &id, std::optional<LocalDay> start,
                        std::optional<LocalDay> end = std::nullopt, QString volume = "disk")
{
    TrackedLocation location;
    location.id = id;
    location.trackingStart = start;
    location.trackingEnd = end;
    location.volumeID = std::move(volume);
    return location;
}

// Two folders tracked since today - 10; A is checked on every day from there, B on some.
HistorySnapshot twoFolders()
{
    HistorySnapshot snapshot;
    snapshot.today = today;
    snapshot.locations = {tracked(folderA, dayAt(-10)), tracked(folderB, dayAt(-10))};
    for (std::int64_t offset = -10; offset <= 0; ++offset)
        snapshot.checkedDays[folderA].insert(dayAt(offset));
    snapshot.checkedDays[folderB] = {dayAt(-10), dayAt(-8), dayAt(-7)};
    // B's check on -8 could not read a folder, which makes -8 partial for any scope that holds B.
    snapshot.partialDays[folderB] = {dayAt(-8)};
    snapshot.dayTotals[folderA] = {{dayAt(-9), {100, 0, 1}}, {dayAt(-8), {10, 5, 2}},
                                   {dayAt(-7), {1, 1, 2}}};
    snapshot.dayTotals[folderB] = {{dayAt(-8), {0, 40, 1}}, {dayAt(-7), {7, 0, 1}}};
    return snapshot;
}

TEST(HistorySnapshot, DayStates)
{
    const HistorySnapshot snapshot = twoFolders();
    const LocationScope all = LocationScope::all();
    // A day after today is future whatever data the snapshot holds.
    EXPECT_EQ(snapshot.dayState(dayAt(1), all), DayState::future());
    // Only A checked: recorded but partial.
    EXPECT_EQ(snapshot.dayState(dayAt(-9), all), DayState::recorded({100, 0, 1}, true));
    // Both checked, B could not read a folder.
    EXPECT_EQ(snapshot.dayState(dayAt(-8), all), DayState::recorded({10, 45, 3}, true));
    // Totals add field by field across the scope: on -8, A's {10, 5, 2} and B's {0, 40, 1} give
    // {10, 45, 3}; on -7, with nothing partial, A's {1, 1, 2} and B's {7, 0, 1} give a complete
    // {8, 1, 3}.
    EXPECT_EQ(snapshot.dayState(dayAt(-7), all), DayState::recorded({8, 1, 3}, false));
    // A checked location without totals still makes the day recorded.
    EXPECT_EQ(snapshot.dayState(dayAt(-10), all), DayState::recorded({}, false));
    // No location was checked on -11, before both started tracking, and no estimate covers it, so
    // it reads as no check.
    EXPECT_EQ(snapshot.dayState(dayAt(-11), all), DayState::noCheck());
    // Scoped to A alone, -9 is complete: B's missing check no longer counts.
    EXPECT_EQ(snapshot.dayState(dayAt(-9), LocationScope::location(folderA)),
              DayState::recorded({100, 0, 1}, false));
    // A scope naming a location the snapshot lacks gives no check even on days the others
    // recorded.
    const LocationScope unknown = LocationScope::location({"missing"});
    EXPECT_EQ(snapshot.dayState(today, unknown), DayState::noCheck());
    EXPECT_EQ(snapshot.dayState(dayAt(-8), unknown), DayState::noCheck());
}

TEST(HistorySnapshot, StoppedLocationCountsOnItsLastDay)
{
    HistorySnapshot snapshot;
    snapshot.today = today;
    // B is tracked only from -5 through -2, and only A is checked, on -2 and -1.
    snapshot.locations = {tracked(folderA, dayAt(-5)), tracked(folderB, dayAt(-5), dayAt(-2))};
    snapshot.checkedDays[folderA] = {dayAt(-2), dayAt(-1)};
    // B's last tracked day still counts, and B was not checked on it, so -2 is partial.
    EXPECT_TRUE(snapshot.dayState(dayAt(-2), LocationScope::all()).isPartial());
    // On -1 B has stopped, so A's check alone makes the day complete.
    EXPECT_EQ(snapshot.dayState(dayAt(-1), LocationScope::all()), DayState::recorded({}, false));
    // Only A is listed, not the stopped B.
    EXPECT_EQ(snapshot.locationsAwaitingFirstCheck().size(), 1U);
    EXPECT_EQ(snapshot.locationsAwaitingFirstCheck().front().id, folderA);
}

TEST(HistorySnapshot, EstimatesBeforeTheStartingPoint)
{
    HistorySnapshot snapshot = twoFolders();
    snapshot.estimates[folderA] = {{dayAt(-20), {300, 3}}, {dayAt(-21), {50, 0}}};
    snapshot.estimates[folderB] = {{dayAt(-20), {200, 2}}};
    const LocationScope all = LocationScope::all();
    // On -20 the two estimates add: A's {300, 3} and B's {200, 2} give {500, 5}.
    EXPECT_EQ(snapshot.dayState(dayAt(-20), all), DayState::estimated({500, 5}));
    EXPECT_EQ(snapshot.dayState(dayAt(-21), all), DayState::noCheck());
    EXPECT_EQ(snapshot.estimate(dayAt(-20), LocationScope::location(folderB)),
              (EstimateTotals{200, 2}));
    // Dropping B from the locations leaves its estimates in the map but out of every query below.
    snapshot.locations.pop_back();
    EXPECT_EQ(snapshot.estimate(dayAt(-20), LocationScope::location(folderB)), std::nullopt);
    EXPECT_TRUE(snapshot.hasEstimates(all));
    EXPECT_FALSE(snapshot.hasEstimates(LocationScope::location(folderB)));
    const auto range = snapshot.estimateTotals({dayAt(-25), dayAt(-15)}, all);
    // Over -25 to -15 only A's -20 estimate counts; its -21 entry, which dayState also passed
    // over, adds nothing.
    EXPECT_EQ(range, (HistorySnapshot::EstimateRangeTotals{300, 3, 1}));
    // A range of recorded days holds no estimate, so its totals are empty.
    EXPECT_EQ(snapshot.estimateTotals({dayAt(-5), dayAt(0)}, all),
              HistorySnapshot::EstimateRangeTotals{});
}

TEST(HistorySnapshot, PeriodTotalsCountOnlyRecordedDays)
{
    HistorySnapshot snapshot = twoFolders();
    snapshot.estimates[folderA] = {{dayAt(-12), {9, 1}}};
    // -13 unchecked, -12 estimated, -11 unchecked, then recorded days.
    const auto totals =
        snapshot.periodTotals({dayAt(-13), dayAt(-7)}, LocationScope::all(), newYork);
    // Of the seven days from -13 to -7, four (-10 to -7) are recorded, and -12's estimate is not
    // added. A's -9, -8 and -7 sum to {111, 6, 5}, and B's -8 and -7 sum to {7, 40, 2}, giving
    // {118, 46, 7}.
    EXPECT_EQ(totals.recordedDays, 4);
    EXPECT_EQ(totals.dayCount, 7);
    EXPECT_EQ(totals.totals, (ChangeTotals{118, 46, 7}));
    // A range whose end precedes its start gives empty totals.
    EXPECT_EQ(snapshot.periodTotals({dayAt(-7), dayAt(-8)}, LocationScope::all(), newYork),
              HistorySnapshot::PeriodTotals{});
}

// Each location's checked days are the days of its sizes, plus any checks without one.
struct SeriesCase {
    const char *name;
    std::vector<TrackedLocation> locations;
    std::map<LocationID, std::map<LocalDay, std::int64_t>> sizes;
    std::map<LocationID, std::set<LocalDay>> checksWithoutSize = {};
    std::map<LocationID, std::set<LocalDay>> partialDays = {};
    std::vector<HistorySnapshot::TrackedPoint> expected;
};

TEST(HistorySnapshot, TrackedSeriesCarriesSizesOnlyThroughTrackedDays)
{
    const LocalDay d1 = dayAt(-3), d2 = dayAt(-2), d3 = dayAt(-1);
    // In the first case, d1 holds A's 100 alone, since B starts on d2. d2 adds B's 40 to A's
    // carried 100, giving 140. d3 adds A's new 150 to B's carried 40, giving 190.
    const std::vector<SeriesCase> cases{
        {.name = "sizes carry forward between checks; a partial day counts",
         .locations = {tracked(folderA, d1), tracked(folderB, d2)},
         .sizes = {{folderA, {{d1, 100}, {d3, 150}}}, {folderB, {{d2, 40}}}},
         .partialDays = {{folderA, {d3}}},
         .expected = {{d1, 100}, {d2, 140}, {d3, 190}}},
        {.name = "stopped on D2: counts on D1 and D2, not on D3",
         .locations = {tracked(folderA, d1, d2), tracked(folderB, d1)},
         .sizes = {{folderA, {{d1, 100}}}, {folderB, {{d1, 10}, {d2, 20}, {d3, 30}}}},
         .expected = {{d1, 110}, {d2, 120}, {d3, 30}}},
        {.name = "one stopped, another added later",
         .locations = {tracked(folderA, d1, d2), tracked(folderB, d3)},
         .sizes = {{folderA, {{d1, 100}, {d2, 110}}}, {folderB, {{d3, 40}, {today, 50}}}},
         .expected = {{d1, 100}, {d2, 110}, {d3, 40}, {today, 50}}},
        {.name = "a recorded day whose only size is a stopped location's is left out",
         .locations = {tracked(folderA, d1, d1), tracked(folderB, d2)},
         .sizes = {{folderA, {{d1, 100}}}},
         .checksWithoutSize = {{folderB, {d2}}},
         .expected = {{d1, 100}}},
    };
    for (const SeriesCase &row : cases) {
        SCOPED_TRACE(row.name);
        HistorySnapshot snapshot;
        snapshot.today = today;
        snapshot.locations = row.locations;
        snapshot.trackedTotals = row.sizes;
        snapshot.checkedDays = row.checksWithoutSize;
        snapshot.partialDays = row.partialDays;
        for (const auto &[location, sizes] : row.sizes) {
            for (const auto &[day, bytes] : sizes)
                snapshot.checkedDays[location].insert(day);
        }
        // The days asked for run from before any location starts to after today, and neither end
        // shows up in any case's points.
        EXPECT_EQ(snapshot.trackedSeries({dayAt(-4), d1, d2, d3, today, dayAt(1)},
                                         LocationScope::all()),
                  row.expected);
    }
}

TEST(HistorySnapshot, ScopeQueries)
{
    HistorySnapshot snapshot = twoFolders();
    // C sits on another volume, "usb", and has no last check.
    snapshot.locations.push_back(tracked({"C"}, dayAt(-1), std::nullopt, "usb"));
    snapshot.locations[0].lastCheck = QDateTime(QDate(2025, 3, 19), QTime(9, 0), newYork);
    snapshot.locations[1].lastCheck = QDateTime(QDate(2025, 3, 20), QTime(9, 0), newYork);
    VolumeReading disk, usb, unused;
    disk.id = "disk";
    usb.id = "usb";
    unused.id = "unused";
    // unused belongs to no location and drops out, while usb and disk keep the order they have in
    // volumes.
    snapshot.volumes = {usb, unused, disk};
    EXPECT_EQ(snapshot.volumesInScope(LocationScope::all()),
              (std::vector<VolumeReading>{usb, disk}));
    EXPECT_EQ(snapshot.volumesInScope(LocationScope::location(folderA)),
              std::vector<VolumeReading>{disk});
    // B's check, on the later day, is the latest across the scope.
    EXPECT_EQ(snapshot.lastCheckDates(LocationScope::all()), snapshot.locations[1].lastCheck);
    // C, with no last check, gives no date.
    EXPECT_EQ(snapshot.lastCheckDates(LocationScope::location({"C"})), std::nullopt);
    EXPECT_EQ(snapshot.location(folderB)->id, folderB);
    EXPECT_EQ(snapshot.location({"missing"}), std::nullopt);
    EXPECT_TRUE(snapshot.hasRecordedChanges());
    HistorySnapshot baselinesOnly;
    // A snapshot whose only totals are all zero counts as having no recorded changes.
    baselinesOnly.dayTotals[folderA] = {{today, {0, 0, 0}}};
    EXPECT_FALSE(baselinesOnly.hasRecordedChanges());
}

} // namespace
