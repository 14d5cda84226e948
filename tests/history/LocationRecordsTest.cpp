/*
 * Tests the store's location rows: adding and reading back, how unknown kind and status words and
 * empty bookmarks read, status and access updates, stopping a location, discarding one that was
 * never checked, and listing unreadable folders. The fixture helpers run SQL on the writer
 * connection and count rows, while store calls return futures that each test waits on before
 * checking the tables.
 */
#include "HistoryStoreFixture.h"

#include "history/SQLiteConnection.h"
#include "history/SQLiteError.h"

#include <QFuture>

using namespace tallyro::history;

namespace {

// Keeps fractional seconds as milliseconds, so 20.25 becomes 20,250 ms and must survive the round
// trip through the store.
QDateTime instant(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(seconds * 1000), Qt::UTC);
}

// A record with every field that the tests expect to be stored filled in. It is a volume with
// status needsAccess and a two-byte bookmark.
LocationRecord record(const QString &id, double addedAt)
{
    LocationRecord location;
    location.id = LocationID{id};
    location.name = "Name " + id;
    location.path = "/home/user/" + id;
    location.scanPath = "/home/user/" + id;
    location.kind = LocationKind::volume;
    location.volumeID = "volume-" + id;
    location.volumeName = "Disk " + id;
    location.caseSensitive = true;
    location.bookmark = QByteArray("\x00\x01", 2);
    location.addedAt = instant(addedAt);
    location.status = LocationStatus::needsAccess;
    return location;
}

class LocationRecordsTest : public HistoryStoreFixture {
protected:
    // Blocks on the store's future, so the tables are read only after earlier waited-on writes.
    std::vector<LocationRecord> locations() { return store->locations().result(); }

    // Inventory and unreadable folders under the id, as a check would leave them.
    void addCheckedFiles(const QString &id)
    {
        // Rows for the id are written straight into the tables, whether or not a locations row
        // exists for it. In the listing test below, the folder with third value 2 is left out, and
        // 0 and 1 read back as false and true.
        execOnWriter(QString("INSERT INTO inventory VALUES ('%1', 'a.txt', 5);"
                             "INSERT INTO unreadable_folders VALUES ('%1', 'z', 1), "
                             "('%1', 'cloud', 2), ('%1', 'b', 0);"
                             "INSERT INTO observations (location_id, folder, name, action, "
                             "delta, observed_at, local_day, source, contributor, scan_id) "
                             "VALUES ('%1', '', 'a.txt', 'added', 5, 1, '2025-03-01', "
                             "'measured', '', 1);")
                         .arg(id));
    }
};

// removedAt, baselineAt and trackedBytes are set on the added record but do not come back;
// subvolume does. "a" is added second but reads first. Adding "a" again fails with an SQLiteError.
TEST_F(LocationRecordsTest, AddedRecordReadsBackWithOnlyItsInsertedFields)
{
    LocationRecord added = record("b", 20.25);
    added.removedAt = instant(1);
    added.baselineAt = instant(2);
    added.trackedBytes = 99;
    added.subvolume = "/@home";
    store->addLocation(added).waitForFinished();
    store->addLocation(record("a", 10)).waitForFinished();

    LocationRecord expected = record("b", 20.25);
    expected.subvolume = "/@home";
    const std::vector<LocationRecord> stored = locations();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].id.rawValue, "a");
    EXPECT_EQ(stored[0].subvolume, std::nullopt);
    EXPECT_EQ(stored[1], expected);
    EXPECT_THROW(store->addLocation(record("a", 30)).waitForFinished(), SQLiteError);
}

// An unrecognised kind reads as folder and an unrecognised status as active, and matching is
// case-sensitive, so "Volume" and "Paused" count as unknown. An empty blob bookmark reads as no
// bookmark.
TEST_F(LocationRecordsTest, UnknownOrMissingWordsReadAsTheEverydayCase)
{
    store->addLocation(record("a", 1)).waitForFinished();
    const struct {
        QString kind;
        QString status;
        LocationKind expectedKind;
        LocationStatus expectedStatus;
    } cases[] = {
        {"drive", "sleeping", LocationKind::folder, LocationStatus::active},
        {"volume", "checking", LocationKind::volume, LocationStatus::checking},
        {"folder", "disconnected", LocationKind::folder, LocationStatus::disconnected},
        {"Volume", "Paused", LocationKind::folder, LocationStatus::active},
    };
    for (const auto &testCase : cases) {
        execOnWriter(QString("UPDATE locations SET kind = '%1', status = '%2', bookmark = x''")
                         .arg(testCase.kind, testCase.status));
        const LocationRecord read = locations().at(0);
        EXPECT_EQ(read.kind, testCase.expectedKind) << testCase.kind.toStdString();
        EXPECT_EQ(read.status, testCase.expectedStatus) << testCase.status.toStdString();
        EXPECT_EQ(read.bookmark, std::nullopt);
    }
}

// Setting a status for an id with no row neither fails nor changes any other row. Passing no
// bookmark to updateAccess clears the stored one, and "b" stays equal to its original record.
TEST_F(LocationRecordsTest, StatusAndAccessUpdatesTouchOnlyTheirLocation)
{
    store->addLocation(record("a", 1)).waitForFinished();
    store->addLocation(record("b", 2)).waitForFinished();
    onWriter([](SQLiteConnection &connection) {
        HistoryStore::setStatus(connection, LocationStatus::disconnected, LocationID{"a"});
        HistoryStore::updateAccess(connection, "/new", "/new/scan", std::nullopt,
                                   LocationID{"a"});
        HistoryStore::setStatus(connection, LocationStatus::active, LocationID{"missing"});
    });
    const std::vector<LocationRecord> stored = locations();
    EXPECT_EQ(stored[0].status, LocationStatus::disconnected);
    EXPECT_EQ(stored[0].path, "/new");
    EXPECT_EQ(stored[0].scanPath, "/new/scan");
    EXPECT_EQ(stored[0].bookmark, std::nullopt);
    EXPECT_EQ(stored[1], record("b", 2));
}

// Stopping marks the location paused with the given time and deletes its inventory and unreadable
// folders. Its observation stays, and "b"'s rows are untouched.
TEST_F(LocationRecordsTest, StoppingKeepsHistoryAndDropsInventory)
{
    store->addLocation(record("a", 1)).waitForFinished();
    store->addLocation(record("b", 2)).waitForFinished();
    addCheckedFiles("a");
    addCheckedFiles("b");
    store->removeLocation(LocationID{"a"}, instant(50.5)).waitForFinished();

    const LocationRecord stopped = locations().at(0);
    EXPECT_EQ(stopped.status, LocationStatus::paused);
    EXPECT_EQ(stopped.removedAt, instant(50.5));
    EXPECT_EQ(rowCount("inventory", "location_id = 'a'"), 0);
    EXPECT_EQ(rowCount("unreadable_folders", "location_id = 'a'"), 0);
    EXPECT_EQ(rowCount("observations", "location_id = 'a'"), 1);
    EXPECT_EQ(rowCount("inventory", "location_id = 'b'"), 1);
    EXPECT_EQ(rowCount("unreadable_folders", "location_id = 'b'"), 3);
}

// Only "checked" has a baseline_at, so "new" and its inventory and unreadable rows are deleted,
// while "checked" keeps its row and all of its files.
TEST_F(LocationRecordsTest, OnlyALocationWithoutAStartingPointIsDiscarded)
{
    store->addLocation(record("checked", 1)).waitForFinished();
    store->addLocation(record("new", 2)).waitForFinished();
    addCheckedFiles("checked");
    addCheckedFiles("new");
    execOnWriter("UPDATE locations SET baseline_at = 5 WHERE id = 'checked'");
    onWriter([](SQLiteConnection &connection) {
        HistoryStore::discardIfNeverChecked(connection, LocationID{"checked"});
        HistoryStore::discardIfNeverChecked(connection, LocationID{"new"});
    });
    EXPECT_EQ(rowCount("locations"), 1);
    EXPECT_EQ(rowCount("inventory", "location_id = 'checked'"), 1);
    EXPECT_EQ(rowCount("unreadable_folders", "location_id = 'checked'"), 3);
    EXPECT_EQ(rowCount("inventory", "location_id = 'new'"), 0);
    EXPECT_EQ(rowCount("unreadable_folders", "location_id = 'new'"), 0);
}

// Returns only "a"'s folders, ordered by name with "b" before "z", and the flag for each comes
// from its stored value.
TEST_F(LocationRecordsTest, UnreadableFoldersAreSortedWithoutCloudOnlyOnes)
{
    addCheckedFiles("a");
    addCheckedFiles("b");
    const std::vector<UnreadableFolder> folders = onReader([](SQLiteConnection &connection) {
        return HistoryStore::unreadableFolders(connection, LocationID{"a"});
    });
    const std::vector<UnreadableFolder> expected = {{"b", false}, {"z", true}};
    EXPECT_EQ(folders, expected);
}

} // namespace
