/*
 * Checks HistoryStore::recordEstimates and the queries that read its rows back. The fixture writes
 * a small tree, adds it as location A, and puts its starting point two days past the day the files
 * are made. Each file then falls inside the 90-day window that ends on the starting day. Each
 * estimate runs on the writer queue with a clock fixed at madeAt, and is read back through
 * estimatedChanges, estimateFolders, the snapshot and raw row counts.
 */
#include "RecordedHistoryFixture.h"

#include "history/CancellationError.h"

using namespace tallyro::history;

namespace {

// Linux cannot set a file's birth time, so the files are made now and the location's
// starting point is moved two days ahead: the files then fall into its estimate window.
class RecordEstimatesTest : public RecordedHistoryFixture {
protected:
    RecordEstimatesTest()
    {
        tree.write("docs/a.txt", 100);
        tree.write("docs/b.txt", 200);
        tree.write("big.bin", 10'000'000);
        tree.write("solo/deep/one.txt", 5);
        tree.write("empty.txt", 0);
        location = addLocation("A", tree.root());
        location.baselineAt = at(startingDay, 12);
    }

    // When cancelled is set, the flag is raised before the call starts.
    EstimateTotals record(const LocationRecord &target, bool cancelled = false)
    {
        CancellationFlag flag;
        if (cancelled)
            flag.raise();
        return onWriter([&](SQLiteConnection &connection) {
            return HistoryStore::recordEstimates(
                connection, target, startingDay, 90, zone, [this] { return madeAt; },
                ScanRules(), flag);
        });
    }

    // Reads the location's estimated_at mark as whole seconds; it is empty when nothing was
    // marked, as the cancelled test shows.
    std::optional<std::int64_t> estimatedAt(const QString &id)
    {
        return onReader([&](SQLiteConnection &connection) {
            return connection.scalarInt64(
                "SELECT CAST(estimated_at AS INTEGER) FROM locations WHERE id = ?", {id});
        });
    }

    std::vector<FileChange> estimated() { return store->estimatedChanges(window, {}).result(); }

    // Only the fields the tests vary are arguments. Every expected change carries madeAt, the day
    // the files were made, and the estimated source.
    FileChange change(std::vector<QString> folder, const QString &name, std::int64_t bytes,
                      std::int64_t files)
    {
        FileChange expected;
        expected.locationID = location.id;
        expected.folder = std::move(folder);
        expected.name = name;
        expected.byteDelta = bytes;
        expected.fileCount = files;
        expected.observedAt = madeAt;
        expected.day = createdDay;
        expected.source = ChangeSource::estimated;
        return expected;
    }

    const LocalDay createdDay = LocalDay::fromDate(QDateTime::currentDateTimeUtc(), zone);
    const LocalDay startingDay = createdDay.addingDays(2, zone);
    // From startingDay - 89 through startingDay is 90 days, the same count passed to
    // recordEstimates.
    const DayRange window{startingDay.addingDays(-89, zone), startingDay};
    QDateTime madeAt = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    WalkTestTree tree;
    LocationRecord location;
};

// The id is left out, as estimated rows are only required to have negative ids.
auto fields(const FileChange &change)
{
    return std::tuple(change.locationID.rawValue, change.folder, change.name, change.action,
                      change.byteDelta, change.observedAt, change.day, change.source,
                      change.fileCount);
}

TEST_F(RecordEstimatesTest, FilesCreatedBeforeTheStartingPointBecomeEstimatedChanges)
{
    // The counted files add to 100 + 200 + 10'000'000 + 5 = 10'000'305 over four files; the empty
    // file adds neither bytes nor a count.
    EXPECT_EQ(record(location), (EstimateTotals{10'000'305, 4}));
    EXPECT_EQ(estimatedAt("A"), madeAt.toSecsSinceEpoch());

    const std::vector<FileChange> changes = estimated();
    // The two files under docs fold into one change with an empty name, 300 and 2, while the lone
    // file two folders down keeps its own name.
    const std::vector<FileChange> wanted{
        change({}, "big.bin", 10'000'000, 1),
        change({"docs"}, "", 300, 2),
        change({"solo", "deep"}, "one.txt", 5, 1),
    };
    ASSERT_EQ(changes.size(), wanted.size());
    for (std::size_t index = 0; index < changes.size(); ++index) {
        EXPECT_EQ(fields(changes[index]), fields(wanted[index]));
        EXPECT_LT(changes[index].id, 0);
    }
    EXPECT_TRUE(store->estimatedChanges(window, LocationID{"other"}).result().empty());

    const FolderRef root{location.id, {}};
    const std::vector<FolderSummary> largest{{root, {10'000'000, 0, 1}}};
    // Asked for one folder, only the root comes back, holding big.bin; the day after the files
    // were made has no folders at all.
    EXPECT_EQ(store->estimateFolders(location.id, createdDay, 1).result(), largest);
    EXPECT_EQ(store->estimateFolders(std::nullopt, createdDay, 5).result().size(), 3u);
    EXPECT_TRUE(
        store->estimateFolders(std::nullopt, createdDay.addingDays(1, zone), 5).result().empty());

    const HistorySnapshot snapshot = this->snapshot(createdDay);
    const std::map<LocalDay, EstimateTotals> perDay{{createdDay, {10'000'305, 4}}};
    EXPECT_EQ(snapshot.estimates.at(location.id), perDay);
}

TEST_F(RecordEstimatesTest, EstimatingAgainReplacesTheLocationsRows)
{
    record(location);
    tree.write("docs/c.txt", 1);
    // One more byte and file gives 10'000'306 and 5, yet still three rows: c.txt joins docs' row,
    // and the earlier rows are replaced, not added to.
    EXPECT_EQ(record(location), (EstimateTotals{10'000'306, 5}));
    EXPECT_EQ(estimated().size(), 3u);
    EXPECT_EQ(rowCount("estimates"), 3);
}

TEST_F(RecordEstimatesTest, CancelledOrUnstartedLocationsWriteNothing)
{
    EXPECT_THROW(record(location, true), CancellationError);
    LocationRecord unstarted = location;
    unstarted.baselineAt.reset();
    // A location without a starting point gets empty totals, and neither call writes a row or a
    // mark.
    EXPECT_EQ(record(unstarted), EstimateTotals{});
    EXPECT_EQ(rowCount("estimates"), 0);
    EXPECT_FALSE(estimatedAt("A"));
}

TEST_F(RecordEstimatesTest, AStartingPointAtTheStartOfTheHistoryOnlyMarksTheLocation)
{
    record(location);
    LocationRecord old = location;
    // A starting point on the window's first day yields no estimates, yet the earlier rows stay
    // and the mark moves to the new madeAt.
    old.baselineAt = at(startingDay.addingDays(-89, zone), 12);
    madeAt = madeAt.addSecs(60);
    EXPECT_EQ(record(old), EstimateTotals{});
    EXPECT_EQ(rowCount("estimates"), 3);
    EXPECT_EQ(estimatedAt("A"), madeAt.toSecsSinceEpoch());
}

TEST_F(RecordEstimatesTest, ClearingRemovesEveryEstimateAndMark)
{
    record(location);
    LocationRecord second = addLocation("B", tree.root());
    second.baselineAt = location.baselineAt;
    record(second);
    onWriter([](SQLiteConnection &connection) { HistoryStore::clearEstimates(connection); });
    EXPECT_EQ(rowCount("estimates"), 0);
    EXPECT_EQ(rowCount("locations", "estimated_at IS NOT NULL"), 0);
    // Both locations remain; only their estimates and marks go.
    EXPECT_EQ(rowCount("locations"), 2);
}

} // namespace
