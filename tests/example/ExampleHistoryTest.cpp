/*
 * Tests ExampleHistory::make, which builds a 90-day example history for a home folder and an
 * external drive from a given now and zone. It also tests the pieces make relies on: dayChanges
 * for a past day, checkTime for the check's time, and the snapshot's checked days, partial days,
 * totals and tracked sizes. The tests pin where changes fall, how ids count, how sizes chain back
 * from today, and what locations, volumes and the breakdown hold. They also require that past days
 * don't move with the hour or with daylight-saving changes, down to exact drawn figures.
 */
#include "ExampleTestTimes.h"

#include "example/ExampleDayChanges.h"
#include "example/ExampleHistory.h"
#include "example/ExampleHistoryTemplate.h"
#include "example/ExampleLocations.h"
#include "history/ChangeTotals.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace tallyro::example;
using namespace tallyro::example::fixtures;
using tallyro::history::FileChange;
using tallyro::history::HistorySnapshot;
using tallyro::history::LocalDay;
using tallyro::history::LocationID;
using tallyro::history::LocationScope;

namespace {

// Fetched once and shared by every test in this file.
const LocationID home = ExampleHistory::homeLocation();
const LocationID drive = ExampleHistory::driveLocation();

// Turns days into how far each lies before today (0 for today, 89 for the oldest of the 90 days),
// so sets of days compare with offset ranges.
std::set<int> offsetsOf(const std::set<LocalDay> &days, LocalDay today, const QTimeZone &zone)
{
    std::set<int> offsets;
    for (const LocalDay &day : days)
        offsets.insert(static_cast<int>(LocalDay::daysBetween(day, today, zone)));
    return offsets;
}

// Offsets from first to last inclusive, less any in without: offsetRange(0, 3, {1}) gives {0, 2,
// 3}.
std::set<int> offsetRange(int first, int last, const std::set<int> &without = {})
{
    std::set<int> offsets;
    for (int offset = first; offset <= last; ++offset) {
        if (!without.contains(offset))
            offsets.insert(offset);
    }
    return offsets;
}

// What makes one generated change what it is, apart from its id.
bool sameContent(const FileChange &first, const FileChange &second)
{
    return first.locationID == second.locationID && first.folder == second.folder
           && first.name == second.name && first.action == second.action
           && first.byteDelta == second.byteDelta && first.observedAt == second.observedAt
           && first.day == second.day && first.source == second.source
           && first.fileCount == second.fileCount;
}

// Covers the 89 days before today and leaves out today, whose changes spread over the hours
// already gone.
std::vector<FileChange> pastChanges(const ExampleHistorySource &source, LocalDay today,
                                    const QTimeZone &zone)
{
    return source.periodChanges({today.addingDays(-89, zone), today.addingDays(-1, zone)},
                                std::nullopt);
}

} // namespace

TEST(ExampleHistoryTest, DaysLandWhereThePlanPutsThem)
{
    const QTimeZone zone = newYork();
    const LocalDay today = localDay(2026, 6, 10);
    const std::set<int> noCheck = ExampleHistory::noCheckOffsets();
    // Offsets 45 to 52 are the drive's gap, which goes unchecked only when there are no estimates.
    std::set<int> noCheckOrGap = noCheck;
    for (int offset = 45; offset <= 52; ++offset)
        noCheckOrGap.insert(offset);

    for (const bool withEstimates : {false, true}) {
        SCOPED_TRACE(withEstimates ? "with estimates" : "without estimates");
        const ExampleHistorySource source =
            ExampleHistory::make(wallClock(zone, 2026, 6, 10, 14, 32), zone, withEstimates);
        const HistorySnapshot &snapshot = source.storedSnapshot();
        EXPECT_EQ(snapshot.today, today);
        EXPECT_TRUE(snapshot.isExample);

        const std::set<int> homeChecked = offsetsOf(snapshot.checkedDays.at(home), today, zone);
        const std::set<int> driveChecked = offsetsOf(snapshot.checkedDays.at(drive), today, zone);
        EXPECT_EQ(homeChecked, offsetRange(0, 89, noCheck));
        EXPECT_EQ(driveChecked,
                  withEstimates ? offsetRange(0, 30) : offsetRange(0, 89, noCheckOrGap));
        // Only the day 20 back is partial, and only for home.
        EXPECT_EQ(offsetsOf(snapshot.partialDays.at(home), today, zone), std::set<int>{20});
        EXPECT_TRUE(snapshot.partialDays.at(drive).empty());

        // Changes fall exactly on the checked days that are neither quiet nor unchecked.
        std::set<int> daysWithChanges;
        for (int offset = 0; offset < 90; ++offset) {
            if (!source.changesOn(today.addingDays(-offset, zone), std::nullopt).empty())
                daysWithChanges.insert(offset);
        }
        std::set<int> quietOrUnchecked = noCheck;
        // Offsets 6, 13 and 41 are checked but quiet.
        quietOrUnchecked.insert({6, 13, 41});
        EXPECT_EQ(daysWithChanges, offsetRange(0, 89, quietOrUnchecked));
        std::set<LocalDay> totalledDays;
        for (const auto &[location, days] : snapshot.dayTotals) {
            for (const auto &[day, totals] : days)
                totalledDays.insert(day);
        }
        // Totals are stored only for days with changes, so quiet days get no empty entry.
        EXPECT_EQ(offsetsOf(totalledDays, today, zone), daysWithChanges);

        // The drive changes only on days it was checked.
        for (const FileChange &change : source.periodChanges(
                 {today.addingDays(-89, zone), today}, drive))
            ASSERT_TRUE(snapshot.checkedDays.at(drive).contains(change.day));
    }
}

TEST(ExampleHistoryTest, IdsCountUpFromTodayAndTotalsMatchTheChanges)
{
    const QTimeZone zone = newYork();
    const ExampleHistorySource source =
        ExampleHistory::make(wallClock(zone, 2026, 6, 10, 14, 32), zone, false);
    const HistorySnapshot &snapshot = source.storedSnapshot();
    const LocalDay today = snapshot.today;

    // Today comes first, then each day further back. Index 0 must hold id 1, so ids count up from
    // today into the past.
    std::vector<FileChange> all = source.changesOn(today, std::nullopt);
    for (int offset = 1; offset < 90; ++offset) {
        const auto day = source.changesOn(today.addingDays(-offset, zone), std::nullopt);
        all.insert(all.end(), day.begin(), day.end());
    }
    for (std::size_t index = 0; index < all.size(); ++index)
        ASSERT_EQ(all[index].id, static_cast<std::int64_t>(index) + 1);
    // Today's changes take ids 1 to 27,032, and index 27,032 already belongs to an earlier day.
    EXPECT_EQ(all[27'031].day, today);
    EXPECT_NE(all[27'032].day, today);

    for (const auto &[location, days] : snapshot.dayTotals) {
        for (const auto &[day, totals] : days)
            EXPECT_EQ(totals, tallyro::history::ChangeTotals::summing(
                                  source.changesOn(day, location)));
    }
    const auto &todayTotals = snapshot.dayTotals.at(home).at(today);
    const auto &todayDrive = snapshot.dayTotals.at(drive).at(today);
    // Today's combined figures are fixed: 10.4 GB added and 2.4 GB freed, 8 GB net.
    EXPECT_EQ(todayTotals.added + todayDrive.added, 10'400'000'000);
    EXPECT_EQ(todayTotals.freed + todayDrive.freed, 2'400'000'000);
}

TEST(ExampleHistoryTest, TrackedSizesWalkBackFromTodaysSize)
{
    const QTimeZone zone = newYork();
    const ExampleHistorySource source =
        ExampleHistory::make(wallClock(zone, 2026, 6, 10, 14, 32), zone, true);
    const HistorySnapshot &snapshot = source.storedSnapshot();
    const LocalDay today = snapshot.today;
    EXPECT_EQ(snapshot.trackedTotals.at(home).at(today), 412'640'000'000);
    EXPECT_EQ(snapshot.trackedTotals.at(drive).at(today), 1'212'400'000'000);

    for (const LocationID &location : {home, drive}) {
        const auto &series = snapshot.trackedTotals.at(location);
        std::set<LocalDay> days;
        for (const auto &[day, bytes] : series)
            days.insert(day);
        // A size is recorded for each checked day and for no other.
        EXPECT_EQ(days, snapshot.checkedDays.at(location));
        // Each checked day's size is the next checked day's size less that day's net change.
        for (auto later = series.rbegin(); std::next(later) != series.rend(); ++later) {
            const auto earlier = std::next(later);
            const std::int64_t net =
                tallyro::history::ChangeTotals::summing(source.changesOn(later->first, location))
                    .net();
            ASSERT_EQ(earlier->second, later->second - net);
        }
    }
}

TEST(ExampleHistoryTest, TrackedSeriesSumsBothLocationsOnEveryRecordedDay)
{
    const QTimeZone zone = newYork();
    const LocationScope all = LocationScope::all();
    for (const bool withEstimates : {false, true}) {
        SCOPED_TRACE(withEstimates);
        const ExampleHistorySource source =
            ExampleHistory::make(wallClock(zone, 2026, 6, 10, 14, 32), zone, withEstimates);
        const HistorySnapshot &snapshot = source.storedSnapshot();
        const LocalDay today = snapshot.today;
        const auto dayAt = [&](int offset) { return today.addingDays(-offset, zone); };
        const auto sizeOf = [&](const LocationID &location, int offset) {
            return snapshot.trackedTotals.at(location).at(dayAt(offset));
        };
        const auto series =
            snapshot.trackedSeries(dayAt(89).daysThrough(today, zone), all);
        // Points come one per day home was checked over the 90 days.
        EXPECT_EQ(series.size(), snapshot.checkedDays.at(home).size());
        // Today's point adds both fixed sizes: 412,640,000,000 + 1,212,400,000,000 =
        // 1,625,040,000,000.
        EXPECT_EQ(series.back(), (HistorySnapshot::TrackedPoint{
                                     today, 412'640'000'000 + 1'212'400'000'000}));
        const auto pointOn = [&](int offset) {
            // A one-day range gives a single point, read with at(0).
            return snapshot.trackedSeries({dayAt(offset)}, all).at(0).bytes;
        };
        if (withEstimates) {
            // Before the drive's starting point only the home folder counts.
            EXPECT_EQ(pointOn(40), sizeOf(home, 40));
        } else {
            // In the drive's gap its size from the check before carries forward.
            EXPECT_EQ(pointOn(48), sizeOf(home, 48) + sizeOf(drive, 53));
        }
    }
}

TEST(ExampleHistoryTest, LocationsVolumesAndBreakdownDescribeTheExample)
{
    const QTimeZone zone = newYork();
    const ExampleHistorySource source =
        ExampleHistory::make(wallClock(zone, 2026, 6, 10, 14, 37, 42), zone, false);
    const HistorySnapshot &snapshot = source.storedSnapshot();
    // A now of 14:37:42 gives a check at 14:35:00, rounded down to five minutes with seconds
    // dropped.
    const QDateTime expectedCheck = wallClock(zone, 2026, 6, 10, 14, 35);

    ASSERT_EQ(snapshot.locations.size(), 2u);
    EXPECT_EQ(snapshot.locations[0].id, home);
    EXPECT_EQ(snapshot.locations[1].id, drive);
    for (const auto &location : snapshot.locations) {
        EXPECT_EQ(location.lastCheck, expectedCheck);
        // Without estimates both started long before the 90 days.
        EXPECT_EQ(location.trackingStart, localDay(2026, 2, 10));
    }
    ASSERT_EQ(snapshot.volumes.size(), 2u);
    for (const auto &volume : snapshot.volumes) {
        EXPECT_EQ(volume.readAt, expectedCheck);
        // Linux has no figure for purgeable space, local snapshots or a volume's own share.
        EXPECT_LE(volume.availableBytes, volume.freeBytes) << volume.name.toStdString();
        EXPECT_FALSE(volume.snapshotCount) << volume.name.toStdString();
        EXPECT_FALSE(volume.volumeUsedBytes) << volume.name.toStdString();
        EXPECT_FALSE(volume.capacitySummary().contains(QStringLiteral("purgeable")));
    }
    EXPECT_LT(snapshot.volumes[0].availableBytes, snapshot.volumes[0].freeBytes)
        << "the internal drive keeps a reserve";

    ASSERT_EQ(snapshot.breakdowns.size(), 1u);
    const auto &breakdown = snapshot.breakdowns.at(
        {ExampleHistory::driveVolumeID(), QStringLiteral("/media/quill/Studio SSD")});
    EXPECT_EQ(breakdown.files, 1'214'830'000'000);
    EXPECT_EQ(breakdown.trash, 6'210'000'000);
    EXPECT_EQ(breakdown.notVisible, 15'844'934'016);
    EXPECT_EQ(breakdown.otherVolumes, 0);
    EXPECT_EQ(breakdown.purgeable, 0);
    EXPECT_FALSE(breakdown.snapshotCount);
    EXPECT_EQ(breakdown.total, 2'000'398'934'016);

    const ExampleHistorySource withEstimates =
        ExampleHistory::make(wallClock(zone, 2026, 6, 10, 14, 37), zone, true);
    // With estimates, the drive starts on 2026-05-11, 30 days back, its oldest checked day in
    // DaysLandWhereThePlanPutsThem.
    EXPECT_EQ(withEstimates.storedSnapshot().locations[1].trackingStart, localDay(2026, 5, 11));
}

TEST(ExampleHistoryTest, PastDaysAreTheSameAtAnyHourOfTheDay)
{
    const QTimeZone zone = newYork();
    const LocalDay today = localDay(2026, 6, 10);
    const ExampleHistorySource morning =
        ExampleHistory::make(wallClock(zone, 2026, 6, 10, 0, 3), zone, false);
    const ExampleHistorySource evening =
        ExampleHistory::make(wallClock(zone, 2026, 6, 10, 23, 58), zone, false);
    const auto first = pastChanges(morning, today, zone);
    const auto second = pastChanges(evening, today, zone);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t index = 0; index < first.size(); ++index) {
        ASSERT_TRUE(sameContent(first[index], second[index])) << index;
        // Ids match too: today's count is fixed at any hour, so past ids, which start after
        // today's, don't shift.
        ASSERT_EQ(first[index].id, second[index].id);
    }
    // Tracked totals must match on every day, today included, since today's count and totals don't
    // change with the hour.
    EXPECT_EQ(morning.storedSnapshot().trackedTotals, evening.storedSnapshot().trackedTotals);
}

TEST(ExampleHistoryTest, DrawnDaysKeepToTheirHoursAndCounts)
{
    const QTimeZone zone = newYork();
    const LocalDay day = localDay(2026, 6, 9);
    for (const int offset : {1, 3}) {
        const bool cleanUp = ExampleHistory::cleanUpOffsets().contains(offset);
        // Each builder starts empty with next id 1. Drawing the same day and offset twice must
        // give the same changes, so the draws depend only on their inputs.
        ExampleHistory::Builder builder{zone, {}, 1};
        ExampleHistory::dayChanges(builder, day, offset, false);
        ExampleHistory::Builder again{zone, {}, 1};
        ExampleHistory::dayChanges(again, day, offset, false);

        ASSERT_EQ(builder.changes.size(), again.changes.size());
        EXPECT_GE(builder.changes.size(), 10u);
        // A clean-up offset caps the day at 26 changes rather than 38.
        EXPECT_LE(builder.changes.size(), cleanUp ? 26u : 38u);
        for (std::size_t index = 0; index < builder.changes.size(); ++index) {
            const FileChange &change = builder.changes[index];
            EXPECT_TRUE(sameContent(change, again.changes[index]));
            EXPECT_EQ(change.locationID, home);
            const QTime clock = change.observedAt.toTimeZone(zone).time();
            // Clocks fall from 08:00 to 22:00 on five-minute marks.
            EXPECT_GE(clock, QTime(8, 0));
            EXPECT_LE(clock, QTime(22, 0));
            EXPECT_EQ(clock.minute() % 5, 0);
            EXPECT_EQ(clock.second(), 0);
            EXPECT_EQ(change.day, day);
        }
    }
}

TEST(ExampleHistoryTest, DaylightSavingChangesMoveNoDay)
{
    const QTimeZone zone = newYork();
    // The spring change lies within the 90 days before April 2, the autumn one within those
    // before November 20.
    for (const QDateTime &now : {wallClock(zone, 2026, 4, 2, 11, 0),
                                 wallClock(zone, 2026, 11, 20, 11, 0)}) {
        const ExampleHistorySource source = ExampleHistory::make(now, zone, false);
        const HistorySnapshot &snapshot = source.storedSnapshot();
        // 90 days less 6 unchecked offsets gives 84 for home. Less the 8-day drive gap too, that
        // gives 76, on both clock-change windows.
        EXPECT_EQ(snapshot.checkedDays.at(home).size(), 84u);
        EXPECT_EQ(snapshot.checkedDays.at(drive).size(), 76u);
        for (int offset = 1; offset < 90; ++offset) {
            const LocalDay day = snapshot.today.addingDays(-offset, zone);
            const QDateTime dayStart = day.startDate(zone);
            for (const FileChange &change : source.changesOn(day, std::nullopt)) {
                // Elapsed time from the day's start, so clocks shift with the change.
                const qint64 seconds = dayStart.secsTo(change.observedAt);
                // On the 23-hour spring day, 10 hours of elapsed time reads 11:00 on the clock, so
                // a wall-clock check would fail there.
                ASSERT_EQ(seconds % 300, 0);
                ASSERT_GE(seconds, 8 * 3600);
                ASSERT_LE(seconds, 22 * 3600);
                ASSERT_EQ(change.day, day);
            }
        }
    }
}

TEST(ExampleHistoryTest, TodayIsCompleteOnTheDaysTheClockChanges)
{
    const QTimeZone zone = newYork();
    struct Case {
        QDateTime now;
        QDateTime expectedCheck;
    };
    // Spring forward skips 02:00-03:00; in autumn 01:00-02:00 comes twice, and a check in
    // its second pass rounds within that pass.
    const QDateTime secondPass = wallClock(zone, 2026, 11, 1, 0, 37).addSecs(2 * 3600);
    const std::vector<Case> cases{
        {wallClock(zone, 2026, 3, 8, 3, 12), wallClock(zone, 2026, 3, 8, 3, 10)},
        {secondPass, secondPass.addSecs(-120)},
        {wallClock(zone, 2026, 11, 1, 23, 59), wallClock(zone, 2026, 11, 1, 23, 55)},
    };
    for (const Case &at : cases) {
        // 03:12 rounds to 03:10 and 23:59 to 23:55.
        EXPECT_EQ(ExampleHistory::checkTime(at.now, zone), at.expectedCheck);
        const ExampleHistorySource source = ExampleHistory::make(at.now, zone, false);
        const auto changes = source.changesOn(source.storedSnapshot().today, std::nullopt);
        // Today is complete even after the skipped hour and at the end of the 25-hour day.
        ASSERT_EQ(changes.size(), 27'032u);
        const auto totals = tallyro::history::ChangeTotals::summing(changes);
        EXPECT_EQ(totals.added, 10'400'000'000);
        EXPECT_EQ(totals.freed, 2'400'000'000);
        // The last of today's changes sits at the check time itself.
        EXPECT_EQ(changes.back().observedAt, at.expectedCheck);
    }
}

TEST(ExampleHistoryTest, PinnedFiguresComeOutOnEveryMachine)
{
    // Figures checked against an independent reimplementation of the draws; any change to
    // the generator, the order of draws or floating-point steps shows here first.
    const QTimeZone zone = newYork();
    const ExampleHistorySource source =
        ExampleHistory::make(wallClock(zone, 2026, 6, 10, 16, 22, 13), zone, true);
    // Now is 16:22:13, but the last change's name carries 16.20, from the check time.
    const auto today = source.changesOn(localDay(2026, 6, 10), std::nullopt);
    ASSERT_EQ(today.size(), 27'032u);
    EXPECT_EQ(today[7].byteDelta, 5'959'717);
    EXPECT_EQ(today[22].name, QStringLiteral("Proxy_6826.mov"));
    EXPECT_EQ(today[22].byteDelta, -181'922'469);
    EXPECT_EQ(today[30].name, QStringLiteral("chunk-0f3cefa0.js"));
    EXPECT_EQ(today[30].byteDelta, -51'658);
    EXPECT_EQ(today[31].name, QStringLiteral("chunk-14a5a1e7.js"));
    EXPECT_EQ(today[31].byteDelta, 28'164);
    EXPECT_EQ(today[27'030].byteDelta, -376'085'771);
    EXPECT_EQ(today[27'031].byteDelta, 383'397'479);
    EXPECT_EQ(today[27'031].name, QStringLiteral("Screen Recording 2026-06-10 at 16.20.04.mov"));

    struct Pinned {
        LocalDay day;
        const char *name;
        std::int64_t byteDelta;
        QTime clock;
    };
    for (const Pinned &pinned :
         {Pinned{localDay(2026, 6, 9), "Localizable-38.xcstrings", 2'974'024, QTime(10, 20)},
          Pinned{localDay(2026, 6, 7), "wallpaper-pack-27.zip", -480'499'258, QTime(21, 50)}}) {
        const auto changes = source.changesOn(pinned.day, std::nullopt);
        ASSERT_FALSE(changes.empty());
        // Each pinned day's first change is fixed in name, size and clock.
        EXPECT_EQ(changes.front().name, QString::fromUtf8(pinned.name));
        EXPECT_EQ(changes.front().byteDelta, pinned.byteDelta);
        EXPECT_EQ(changes.front().observedAt.toTimeZone(zone).time(), pinned.clock);
    }
}
