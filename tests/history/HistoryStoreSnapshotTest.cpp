/*
 * Tests for building the history snapshot, by running real checks on temporary trees through the
 * fixture and by writing raw rows into scan_runs, daily_totals, tracked_totals, estimates and
 * capacity_samples on the writer connection. Each test then compares snapshot(today) with a
 * hand-built HistorySnapshot or with a few of its fields. Together the cases pin down the
 * retention window and which day rows fall inside it, partial days, the newest reading per drive
 * and per mount path, which drives get a used-space breakdown, and how stopped locations drop out
 * of the tracked series. The last test starts a check through a SQLite trace hook between two of
 * the snapshot's statements and requires the snapshot to see all of that check or none of it.
 */
#include "BindMount.h"
#include "RecordedHistoryFixture.h"

#include "history/SQLiteConnection.h"

#include <QDir>

#include <sqlite3.h>

using namespace tallyro::history;

namespace {

// A fixed today, so that every daysBefore value and every window boundary below is the same on
// each run.
const LocalDay today{2025, 3, 20};

// Counts back whole calendar days in the system zone, so daysBefore(3) is 2025-03-17 and
// daysBefore(89) is the first day of a 90-day window that ends today.
LocalDay daysBefore(int count)
{
    return today.addingDays(-count, QTimeZone::systemTimeZone());
}

// Byte counts are the same for every id and only the text fields take the id. Available
// (5,000,000) is larger than free (4,000,000), and the used and snapshot fields are filled in, so
// a reading built here can be told apart from one read back from a bare sample.
VolumeReading reading(const QString &id, const QDateTime &readAt)
{
    VolumeReading volume;
    volume.id = id;
    volume.name = "Disk " + id;
    volume.mountPath = "/media/" + id;
    volume.totalBytes = 10'000'000;
    volume.freeBytes = 4'000'000;
    volume.availableBytes = 5'000'000;
    volume.volumeUsedBytes = 6'000'000;
    volume.snapshotCount = 2;
    volume.isInternal = true;
    volume.readAt = readAt;
    volume.fileSystemName = "Pool " + id;
    return volume;
}

class SnapshotTest : public RecordedHistoryFixture {
protected:
    // Runs one statement with its parameters on the fixture's writer connection.
    void run(const QString &sql, const SQLiteParameters &parameters = {})
    {
        onWriter([&](SQLiteConnection &connection) { connection.run(sql, parameters); });
    }

    // A run row with zero times and counters. Only the location, the day text, the outcome, the
    // partial flag and the optional allocated and trash bytes change between calls.
    void insertRun(const QString &location, LocalDay day, const QString &outcome,
                   bool partial = false, std::optional<std::int64_t> allocated = std::nullopt,
                   std::optional<std::int64_t> trash = std::nullopt)
    {
        run("INSERT INTO scan_runs (location_id, started_at, finished_at, local_day, outcome, "
            "partial, files_seen, tracked_bytes, unreadable_folders, cloud_only_bytes, "
            "allocated_bytes, trash_bytes) VALUES (?, 0, 0, ?, ?, ?, 0, 0, 0, 0, ?, ?)",
            {location, day.description(), outcome, partial, allocated, trash});
    }

    // Any table name other than daily_totals or tracked_totals writes an estimates row. The day is
    // stored as given, so text that is not a date, such as "not a day", can be stored too.
    void insertDayRow(const QByteArray &table, const QString &location, const QString &day)
    {
        if (table == "daily_totals")
            run("INSERT INTO daily_totals VALUES (?, ?, 5, 2, 1)", {location, day});
        else if (table == "tracked_totals")
            run("INSERT INTO tracked_totals VALUES (?, ?, 7)", {location, day});
        else
            run("INSERT INTO estimates (location_id, local_day, folder, name, bytes, file_count, "
                "contributor, made_at) VALUES (?, ?, '', '', 9, 3, '', 0)",
                {location, day});
    }

    // A sample dated today with total 1000 and free 400. Available defaults to 500, and
    // volume_used and snapshots are left NULL, so tests can write samples with no available value
    // or with their own mount path.
    void insertSample(const QString &volume, double readAt,
                      std::optional<std::int64_t> available = 500,
                      const QString &mountPath = QStringLiteral("/media/disk"))
    {
        run("INSERT INTO capacity_samples (volume_id, name, mount_path, is_internal, read_at, "
            "local_day, total, free, available, volume_used, snapshots) "
            "VALUES (?, 'Disk', ?, 0, ?, ?, 1000, 400, ?, NULL, NULL)",
            {volume, mountPath, readAt, today.description(), available});
    }
};

// With nothing recorded, only today and a retention of 90 days are set. That makes 90 the
// retention used when snapshot is given only a day.
TEST_F(SnapshotTest, EmptyHistoryGivesAnEmptySnapshotForTheDay)
{
    HistorySnapshot expected;
    expected.today = today;
    expected.retentionDays = 90;
    EXPECT_EQ(snapshot(today), expected);
}

// The folder holds 100 + 200 + 50 = 350 bytes at its first check. By the second check it holds 100
// + 30 + 80 = 210: 60 bytes added (the 30-byte new file and 30 more in z.txt), 200 removed (y.txt)
// and 3 changes. The first check has no day totals, so dayTotals holds only the second day.
TEST_F(SnapshotTest, ChecksOfRealTreesShowAsDaysTotalsSizesAndDriveSpace)
{
    WalkTestTree folderTree;
    folderTree.write("a/x.txt", 100);
    folderTree.write("a/b/y.txt", 200);
    folderTree.write("z.txt", 50);
    WalkTestTree driveTree;
    driveTree.write("f.bin", 1000);
    const LocationRecord folder = addLocation("A", folderTree.root(), LocationKind::folder,
                                              "disk-1", QDateTime::fromSecsSinceEpoch(1000));
    const LocationRecord drive = addLocation("B", driveTree.root(), LocationKind::volume,
                                             "disk-1", QDateTime::fromSecsSinceEpoch(2000));
    const LocalDay first = daysBefore(3);
    const LocalDay second = daysBefore(2);
    check(folder, at(first, 10));
    folderTree.write("a/new.txt", 30);
    folderTree.write("z.txt", 80);
    folderTree.remove("a/b/y.txt");
    check(folder, at(second, 10));
    const VolumeReading driveReading = reading("disk-1", at(second, 11));
    check(drive, at(second, 11), driveReading);

    // Takes the allocated and trash bytes that the drive's check stored, so the expected breakdown
    // uses the same figures as the store and not a guess about block allocation.
    const auto [allocated, trash] = onReader([](SQLiteConnection &connection) {
        SQLiteStatement latest = connection.prepare(
            "SELECT allocated_bytes, trash_bytes FROM scan_runs WHERE location_id = 'B'");
        latest.bind({});
        EXPECT_TRUE(latest.step());
        return std::pair{latest.integer(0), latest.integer(1)};
    });
    HistorySnapshot expected;
    expected.today = today;
    expected.locations = {
        {folder.id, "A", folderTree.root(), LocationKind::folder, "disk-1",
         LocationStatus::active, 210, at(second, 10), first, std::nullopt},
        {drive.id, "B", driveTree.root(), LocationKind::volume, "disk-1",
         LocationStatus::active, 1000, at(second, 11), second, std::nullopt},
    };
    expected.volumes = {driveReading};
    expected.checkedDays = {{folder.id, {first, second}}, {drive.id, {second}}};
    expected.trackedTotals = {{folder.id, {{first, 350}, {second, 210}}},
                              {drive.id, {{second, 1000}}}};
    expected.dayTotals = {{folder.id, {{second, ChangeTotals{60, 200, 3}}}}};
    expected.breakdowns = {
        {{"disk-1", driveTree.root()},
         UsedSpaceBreakdown::fromReading(driveReading, allocated - trash, trash)}};
    EXPECT_EQ(snapshot(today), expected);
    // The store's own asynchronous snapshot must agree with the fixture's helper.
    EXPECT_EQ(store->snapshot(today).result(), expected);
}

// A mount over a folder of a drive hides its files, which stay tracked: they keep counting
// among the files the drive's checks count, not in the space the checks cannot see.
TEST_F(SnapshotTest, FilesCoveredByAMountStayAmongTheDrivesCheckedFiles)
{
    WalkTestTree driveTree;
    // Whole blocks, so that each file's space on disk is its size.
    driveTree.write("Pictures/a.jpg", 8192);
    driveTree.write("Pictures/trip/b.jpg", 16384);
    driveTree.write("notes.txt", 4096);
    WalkTestTree tools;
    tools.write("tool", 4096);
    const LocationRecord drive = addLocation("B", driveTree.root(), LocationKind::volume,
                                             "disk-1");
    VolumeReading driveReading = reading("disk-1", at(daysBefore(1), 10));
    driveReading.mountPath = driveTree.root();
    check(drive, at(daysBefore(1), 10), driveReading);
    const std::pair<QString, QString> key{"disk-1", driveTree.root()};
    const UsedSpaceBreakdown uncovered = snapshot(today).breakdowns.at(key);
    // 8192 + 16384 + 4096 = 28672 bytes, seen while nothing covers Pictures.
    ASSERT_EQ(uncovered.files, 28672);

    const BindMount covering(tools.rootBytes(), driveTree.absolute("Pictures"));
    // Binding one folder over another can fail when the test is not run as root; the test is then
    // skipped and not failed.
    if (!covering.isMounted())
        GTEST_SKIP() << "needs root to bind folders";
    // A second check with the bind in place, so its walk sees the tool file in place of the
    // Pictures files. Tracked bytes and the breakdown's files and not-visible parts must still
    // equal the uncovered figures.
    check(drive, at(today, 10));
    const HistorySnapshot covered = snapshot(today);
    EXPECT_EQ(covered.locations.at(0).trackedBytes, 28672);
    const UsedSpaceBreakdown &breakdown = covered.breakdowns.at(key);
    EXPECT_EQ(breakdown.files, uncovered.files);
    EXPECT_EQ(breakdown.notVisible, uncovered.notVisible);
}

// With 90 days of retention the window is daysBefore(89) through today. Day rows from 200 and 90
// days back fall outside it, and the "not a day" rows appear nowhere. Tracked totals keep all four
// dated rows, including the one from 200 days back, but not the unparseable one.
TEST_F(SnapshotTest, WindowLimitsDailyRowsButKeepsOlderTrackedSizes)
{
    addLocation("A", "/a");
    for (const char *table : {"daily_totals", "tracked_totals", "estimates"}) {
        for (int back : {200, 90, 89, 0})
            insertDayRow(table, "A", daysBefore(back).description());
        insertDayRow(table, "A", "not a day");
    }
    for (int back : {90, 89})
        insertRun("A", daysBefore(back), "check");

    const LocationID id{"A"};
    const HistorySnapshot full = snapshot(today);
    const std::set<LocalDay> windowDays{daysBefore(89), today};
    // Of the two runs, only the one 89 days back is inside the window.
    EXPECT_EQ(full.checkedDays.at(id), (std::set<LocalDay>{daysBefore(89)}));
    std::set<LocalDay> totalsDays;
    for (const auto &[day, totals] : full.dayTotals.at(id))
        totalsDays.insert(day);
    EXPECT_EQ(totalsDays, windowDays);
    EXPECT_EQ(full.estimates.at(id).at(today), (EstimateTotals{9, 3}));
    EXPECT_EQ(full.estimates.at(id).size(), 2u);
    EXPECT_EQ(full.trackedTotals.at(id).size(), 4u);
    EXPECT_EQ(full.trackedTotals.at(id).at(daysBefore(200)), 7);

    // A one-day window keeps only today's totals. The run 89 days back then leaves no checked-day
    // entry for the location at all.
    const HistorySnapshot oneDay = snapshot(today, 1);
    EXPECT_EQ(oneDay.retentionDays, 1);
    EXPECT_EQ(oneDay.dayTotals.at(id).size(), 1u);
    EXPECT_FALSE(oneDay.checkedDays.contains(id));
}

// Two runs today, one partial and one complete: today counts as checked and as partial. A baseline
// outcome counts as a checked day too.
TEST_F(SnapshotTest, APartialAndACompleteCheckOnOneDayMakeTheDayPartial)
{
    addLocation("A", "/a");
    insertRun("A", today, "check", true);
    insertRun("A", today, "check", false);
    insertRun("A", daysBefore(1), "baseline", false);
    const HistorySnapshot result = snapshot(today);
    const LocationID id{"A"};
    EXPECT_EQ(result.checkedDays.at(id), (std::set<LocalDay>{daysBefore(1), today}));
    EXPECT_EQ(result.partialDays.at(id), std::set<LocalDay>{today});
}

// "old" has no available value, so its reading takes free (400) as available. "new" keeps only its
// newest sample, read at 20. The two identical samples of "twice" both stay, and NULL used and
// snapshot columns read back as empty optionals.
TEST_F(SnapshotTest, DrivesShowTheirNewestReadingsAndOldSamplesReadFreeAsAvailable)
{
    insertSample("old", 10, std::nullopt);
    insertSample("new", 10);
    insertSample("new", 20);
    insertSample("twice", 30);
    insertSample("twice", 30);
    const std::vector<VolumeReading> volumes = snapshot(today).volumes;
    ASSERT_EQ(volumes.size(), 4u);
    std::map<QString, int> perDrive;
    for (const VolumeReading &volume : volumes) {
        ++perDrive[volume.id];
        EXPECT_FALSE(volume.volumeUsedBytes);
        EXPECT_FALSE(volume.snapshotCount);
        const std::int64_t available = volume.id == "old" ? volume.freeBytes : 500;
        EXPECT_EQ(volume.availableBytes, available);
        if (volume.id == "new") {
            EXPECT_EQ(volume.readAt, QDateTime::fromSecsSinceEpoch(20));
        }
    }
    EXPECT_EQ(perDrive, (std::map<QString, int>{{"new", 1}, {"old", 1}, {"twice", 2}}));
}

// Only "first" and "second" get a breakdown. old-run's newest run has no allocated bytes,
// "stopped" is removed, "folder" is a folder, and "unread" has no sample for its drive.
TEST_F(SnapshotTest, OnlyCheckedDrivesInUseGetABreakdownFromTheirLatestRun)
{
    insertSample("shared", 10);
    insertSample("old-run", 10);
    insertSample("stopped", 10);
    insertSample("folder", 10);
    addLocation("first", "/1", LocationKind::volume, "shared", QDateTime::fromSecsSinceEpoch(1));
    addLocation("second", "/2", LocationKind::volume, "shared", QDateTime::fromSecsSinceEpoch(2));
    addLocation("old-run", "/3", LocationKind::volume, "old-run");
    addLocation("stopped", "/4", LocationKind::volume, "stopped");
    addLocation("folder", "/5", LocationKind::folder, "folder");
    addLocation("unread", "/6", LocationKind::volume, "no-sample");
    insertRun("first", today, "check", false, 300, 100);
    insertRun("second", today, "check", false, 200, 50);
    insertRun("old-run", today, "check", false, 300, 100);
    insertRun("old-run", today, "check");
    insertRun("stopped", today, "check", false, 300, 100);
    insertRun("folder", today, "check", false, 300, 100);
    insertRun("unread", today, "check", false, 300, 100);
    store->removeLocation(LocationID{"stopped"}, at(today, 9)).waitForFinished();

    const HistorySnapshot result = snapshot(today);
    ASSERT_EQ(result.breakdowns.size(), 2u);
    const VolumeReading shared = *std::find_if(
        result.volumes.begin(), result.volumes.end(),
        [](const VolumeReading &volume) { return volume.id == "shared"; });
    // Two whole drives on one identifier (btrfs subvolumes) each keep their own; without a
    // reading from their mount path they take the drive's latest.
    EXPECT_EQ(result.breakdowns.at({"shared", "/1"}),
              UsedSpaceBreakdown::fromReading(shared, 200, 100));
    // Each takes allocated minus trash from its own run: 300 - 100 = 200 for "/1" and 200 - 50 =
    // 150 for "/2".
    EXPECT_EQ(result.breakdowns.at({"shared", "/2"}),
              UsedSpaceBreakdown::fromReading(shared, 150, 50));
    const std::optional<TrackedLocation> stopped = result.location(LocationID{"stopped"});
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->trackingEnd, today);
    EXPECT_EQ(stopped->status, LocationStatus::paused);
}

// Two samples share the identifier "fs". The "/" sample has available 300 against free 400, and
// the later "/home" sample has 700 against 400.
TEST_F(SnapshotTest, AWholeDriveTakesTheReadingMadeWhereItIsMounted)
{
    insertSample("fs", 10, 300, "/");
    insertSample("fs", 20, 700, "/home");
    addLocation("root", "/", LocationKind::volume, "fs");
    insertRun("root", today, "check", false, 300, 100);

    const HistorySnapshot result = snapshot(today);
    ASSERT_EQ(result.volumes.size(), 2u) << "the latest reading at each place";
    EXPECT_EQ(result.latestReading("fs")->mountPath, "/home");
    ASSERT_EQ(result.breakdowns.size(), 1u);
    const UsedSpaceBreakdown &root = result.breakdowns.at({"fs", "/"});
    // The later reading has 300 bytes available above its free space.
    EXPECT_EQ(root.purgeable, 0) << "not the other subvolume's later reading";
}

// A (300 bytes) is checked three days back and stopped two days back. B (40 bytes) is checked two
// days back, then gains 5 bytes and is checked again. The series reads 300, then 300 + 40 = 340 on
// A's last day, then only B's 45 on the day after.
TEST_F(SnapshotTest, AStoppedLocationLeavesTheTrackedSeriesAfterItsLastDay)
{
    WalkTestTree stoppedTree;
    stoppedTree.write("a.bin", 300);
    WalkTestTree keptTree;
    keptTree.write("b.bin", 40);
    const LocationRecord stopped = addLocation("A", stoppedTree.root());
    const LocationRecord kept = addLocation("B", keptTree.root());
    check(stopped, at(daysBefore(3), 10));
    check(kept, at(daysBefore(2), 10));
    store->removeLocation(stopped.id, at(daysBefore(2), 12)).waitForFinished();
    keptTree.write("c.bin", 5);
    check(kept, at(daysBefore(1), 10));

    const std::vector<HistorySnapshot::TrackedPoint> expected{
        {daysBefore(3), 300}, {daysBefore(2), 340}, {daysBefore(1), 45}};
    EXPECT_EQ(snapshot(today).trackedSeries(daysBefore(3).daysThrough(today, zone),
                                            LocationScope::all()),
              expected);
}

// A check that commits between two of the snapshot's statements must show in all of it
// or in none of it: here it commits just as the checked days are read.
TEST_F(SnapshotTest, ACheckCommittedWhileTheSnapshotIsReadShowsWholeOrNotAtAll)
{
    WalkTestTree tree;
    tree.write("a.txt", 100);
    const LocationRecord location = addLocation("A", tree.root());
    check(location, at(daysBefore(1), 10));
    tree.write("b.txt", 40);
    const HistorySnapshot before = snapshot(today);

    // The commit callback and a flag that keeps it to a single run, even though the trace fires
    // for every statement.
    struct Interruption {
        std::function<void()> commit;
        bool done = false;
    } interruption{[&] { check(location, at(today, 10)); }};
    auto reader = SQLiteConnection::open(QDir(store->directory()).filePath("History.sqlite"),
                                         false);
    // The reading connection is set to refuse writes, so the only new data comes from the check
    // that runs in the callback.
    reader->exec("PRAGMA query_only = ON");
    // SQLITE_TRACE_STMT calls back as each statement starts to run, before it reads any rows.
    sqlite3_trace_v2(
        reader->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *context, void *statement, void *) {
            auto &pending = *static_cast<Interruption *>(context);
            const QByteArray sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
            if (!pending.done && sql.contains("FROM scan_runs")) {
                pending.done = true;
                pending.commit();
            }
            return 0;
        },
        &interruption);
    const HistorySnapshot during = HistoryStore::loadSnapshot(*reader, today, 90, zone);
    // Removes the hook before the interruption goes out of scope, so no later statement calls back
    // into it.
    sqlite3_trace_v2(reader->handle(), 0, nullptr, nullptr);

    ASSERT_TRUE(interruption.done);
    EXPECT_EQ(during, before);
    const HistorySnapshot after = snapshot(today);
    EXPECT_NE(after, before);
    // After the check, today shows b.txt's 40 bytes added, nothing removed and one change.
    EXPECT_EQ(after.dayTotals.at(location.id).at(today), (ChangeTotals{40, 0, 1}));
}

} // namespace
