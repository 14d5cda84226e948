/*
 * Tests of HistoryStore::recordCheck run against real file trees built with WalkTestTree. Each
 * test writes, changes, locks or hides files, runs checks through the fixture, and compares the
 * observations, inventory, totals and run rows left in the SQLite store. The fixture adds one
 * location rooted at the tree, and each check gets the next minute as its clock, so runs never
 * share an instant. The first check is the starting point; later ones record only what differs
 * from the inventory. Tests needing root for bind mounts or other users skip without it, and
 * others hold, cancel or stop a check to interleave it with other work.
 */
#include "BindMount.h"
#include "HistoryStoreFixture.h"
#include "LockedFolders.h"
#include "UnprivilegedChild.h"
#include "WalkTestTree.h"

#include "history/CancellationError.h"
#include "history/FileIdentity.h"
#include "history/LocationStoppedError.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <atomic>
#include <functional>
#include <future>
#include <set>
#include <tuple>
#include <utility>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::history {
namespace {

using Observation = std::tuple<QByteArray, QByteArray, QByteArray, std::int64_t>;
using Observations = std::set<Observation>; // folder, name, action, delta

// The names are stored and compared as raw bytes, so the first test expects each of them to keep
// its own inventory row.
const QByteArray latin1Name("caf\xe9.txt");         // not valid UTF-8
const QByteArray composedName("\xc3\xa9t\xc3\xa9");   // "été" composed
const QByteArray decomposedName("e\xcc\x81te\xcc\x81"); // the same text decomposed

// Adds a temporary tree and a location record to HistoryStoreFixture's store and reader/writer
// helpers. The record is kept the way the coordinator keeps it between checks.
class RecordCheckTest : public HistoryStoreFixture {
protected:
    // Mode 0777 lets checks run under an unprivileged user id write in the store's directory.
    RecordCheckTest()
    {
        ::chmod(QFile::encodeName(store->directory()).constData(), 0777);
        location.id = LocationID{QStringLiteral("L1")};
        // Name, path and scan path all start as the tree root; the bind-mount tests later point
        // scanPath elsewhere.
        location.name = location.path = location.scanPath = tree.root();
        location.volumeID = QStringLiteral("V");
        // Added at minute zero; checks start at minute one because startCheck pre-increments the
        // counter.
        location.addedAt = instant(0);
        // The location must already be in the store before any check; a removed or discarded one
        // makes recordCheck throw LocationStoppedError.
        onWriter([this](SQLiteConnection &connection) {
            HistoryStore::insertLocation(connection, location);
        });
    }

    // A fixed UTC base plus whole minutes: instant(2) is 120 seconds after the base.
    static QDateTime instant(int minutes)
    {
        return QDateTime(QDate(2025, 3, 7), QTime(15, 0), Qt::UTC).addSecs(minutes * 60);
    }

    // Starts a check on the given store with `location` as the coordinator's working copy.
    QFuture<CheckCommit> startCheck(HistoryStore &on,
                                    const std::shared_ptr<CancellationFlag> &flag,
                                    HistoryStore::CapacityReader capacity = {},
                                    HistoryStore::ProgressReceiver progress = {})
    {
        // The clock lambda captures one value, so it reports the same instant however often
        // recordCheck calls it.
        const QDateTime now = instant(++minutes);
        // The zone decides the local day the run's rows are filed under.
        return on.recordCheck(location, rules, flag, QTimeZone("America/New_York"),
                              [now] { return now; }, std::move(capacity), std::move(progress));
    }

    CheckCommit check(const std::shared_ptr<CancellationFlag> &flag =
                          std::make_shared<CancellationFlag>(),
                      HistoryStore::CapacityReader capacity = {})
    {
        // result() blocks until the check finishes and rethrows its error, which is what lets the
        // tests EXPECT_THROW on check().
        CheckCommit result = startCheck(*store, flag, std::move(capacity)).result();
        // value_or keeps the first committed check's finish time, so from then on the record shows
        // a starting point, as the coordinator's copy would.
        location.baselineAt = location.baselineAt.value_or(result.finishedAt);
        return result;
    }

    // The argument is spliced into the SQL unquoted; the default "1" matches every row.
    Observations observations(const QString &where = QStringLiteral("1"))
    {
        return onReader([&](SQLiteConnection &connection) {
            Observations rows;
            SQLiteStatement select = connection.prepare(
                "SELECT folder, name, action, delta FROM observations WHERE " + where);
            select.bind({});
            while (select.step())
                rows.insert({select.textBytes(0), select.textBytes(1), select.textBytes(2),
                             select.integer(3)});
            return rows;
        });
    }

    // Returns the relative paths of every inventory row, for all locations.
    std::set<QByteArray> inventoryPaths()
    {
        return onReader([](SQLiteConnection &connection) {
            std::set<QByteArray> paths;
            SQLiteStatement select = connection.prepare("SELECT rel_path FROM inventory");
            select.bind({});
            while (select.step())
                paths.insert(select.textBytes(0));
            return paths;
        });
    }

    // The temp tables are per connection in SQLite, so only the writer connection that staged the
    // check can see them. Zero means the check emptied them on commit or cancellation.
    std::int64_t stagedRows()
    {
        return onWriter([](SQLiteConnection &connection) {
            return *connection.scalarInt64("SELECT (SELECT COUNT(*) FROM temp.staging) + "
                                           "(SELECT COUNT(*) FROM temp.removed)");
        });
    }

    WalkTestTree tree;
    LocationRecord location;
    ScanRules rules;
    // Advanced once per check, including checks run in a forked child (see checkAsUnusedUser).
    int minutes = 0;
};

TEST_F(RecordCheckTest, RecordsWhatChangedBetweenChecks)
{
    tree.write("keep.txt", 100);
    tree.write("grow.txt", 100);
    tree.write("docs/shrink.txt", 500);
    tree.write("docs/old/remove.txt", 300);
    tree.write("before.txt", 200);
    tree.write("linked", 1000);
    tree.hardLink("linked", "docs/twin");
    tree.write(latin1Name, 7);
    tree.write(composedName, 8);
    tree.write(decomposedName, 9);
    tree.write("closed/inside.txt", 50);

    const CheckCommit first = check();
    EXPECT_TRUE(first.isBaseline);
    EXPECT_EQ(first.totals, ChangeTotals());
    // Both hard-linked paths count in full: 1000 for "linked" and 1000 again for "docs/twin".
    EXPECT_EQ(first.trackedBytes, 100 + 100 + 500 + 300 + 200 + 1000 + 1000 + 7 + 8 + 9 + 50);
    EXPECT_TRUE(observations().empty());
    // keep, grow, shrink, remove, before, linked, twin, the three byte-named files and
    // closed/inside make 11.
    EXPECT_EQ(inventoryPaths().size(), 11u); // both spellings of "été" are kept apart
    // A starting point writes no day total.
    EXPECT_EQ(rowCount("daily_totals"), 0);

    tree.write("grow.txt", 150);
    tree.write("docs/shrink.txt", 0);
    tree.remove("docs/old/remove.txt");
    tree.rename("before.txt", "after.txt");
    tree.write("new.txt", 40);
    tree.write("empty.txt", 0);
    tree.write(latin1Name, 17);
    tree.write("closed/later.txt", 60);
    tree.remove("closed/inside.txt");
    // Mode 0700 leaves "closed" unreadable to the unprivileged user who runs the next check.
    tree.makeFolder("closed", 0700);
    CheckCommit second;
    // runAsUnprivilegedUser returns false when the child can't change user, which leaves the test
    // to skip.
    if (!runAsUnprivilegedUser([&] { second = check(); }))
        GTEST_SKIP() << "needs root to walk as an unprivileged user";

    // The rename shows as a removal plus an addition, and the zero-byte empty.txt is not recorded.
    // Nothing under "closed" appears because that folder couldn't be read.
    const Observations expected{
        {"", "grow.txt", "grew", 50},          {"docs", "shrink.txt", "shrank", -500},
        {"docs/old", "remove.txt", "removed", -300}, {"", "before.txt", "removed", -200},
        {"", "after.txt", "added", 200},      {"", "new.txt", "added", 40},
        {"", latin1Name, "grew", 10}};
    EXPECT_EQ(observations(), expected);
    EXPECT_FALSE(second.isBaseline);
    // added 50+200+40+10 = 300, freed 500+300+200 = 1000, and 7 observations.
    EXPECT_EQ(second.totals, (ChangeTotals{300, 1000, 7}));
    EXPECT_EQ(second.unreadableCount, 1);
    EXPECT_EQ(rowCount("daily_totals", "added = 300 AND freed = 1000 AND count = 7"), 1);
    // The unreadable folder marks the run as partial.
    EXPECT_EQ(rowCount("scan_runs", "outcome = 'check' AND partial = 1"), 1);
    EXPECT_EQ(rowCount("inventory", "rel_path = 'closed/inside.txt'"), 1); // unseen, kept

    // Readable again, with a raise after the walk: the check still commits, and a file
    // that appeared while its folder was unreadable is not taken for a new one.
    tree.makeFolder("closed", 0755);
    const auto flag = std::make_shared<CancellationFlag>();
    // The capacity reader runs after the walk. Raising the flag there still lets this check
    // commit.
    const CheckCommit third = check(flag, [&] {
        flag->raise();
        return std::optional<VolumeReading>(VolumeReading{"V", "Disk", "/", 9, 5, 6, {}, {},
                                                          true, instant(minutes), {}});
    });
    // closed/inside.txt is now seen gone (freed 50, one observation). later.txt is kept unrecorded
    // because it appeared while its folder was unreadable.
    EXPECT_EQ(third.totals, (ChangeTotals{0, 50, 1}));
    // shrink.txt and empty.txt add nothing, the hard link still counts twice, and later.txt's 60
    // bytes count even though it was never recorded as added.
    EXPECT_EQ(third.trackedBytes, 100 + 150 + 40 + 200 + 2000 + 17 + 8 + 9 + 60);
    // Same local day, so the day's row accumulates: freed 1000+50, count 7+1.
    EXPECT_EQ(rowCount("daily_totals", "added = 300 AND freed = 1050 AND count = 8"), 1);
    EXPECT_EQ(rowCount("observations", "name = 'later.txt'"), 0);
    EXPECT_EQ(rowCount("capacity_samples"), 1);
    EXPECT_EQ(rowCount("tracked_totals", QString("bytes = %1").arg(third.trackedBytes)), 1);
    EXPECT_EQ(stagedRows(), 0);
}

TEST_F(RecordCheckTest, NamesSortedAsWholePathsRecordOnlyRealChanges)
{
    // Each of the path-order names starts at 10 bytes; the checks below change a few among them.
    for (const QByteArray &name : pathOrderNames())
        tree.write(name, 10);
    check();
    const struct {
        const char *step;
        std::function<void()> change;
        Observations recorded;
    } checks[] = {
        {"nothing changed", [] {}, {}},
        {"one of each among them",
         [&] {
             // 10 to 15 bytes is grew 5; "a\xff" going to 2 bytes is shrank -8. "a/b0/a" and "a-b"
             // are new, so they are added.
             tree.write("a.b", 15);
             tree.remove("a/b-c");
             tree.write("a/b0/a", 3);
             tree.write("a-b", 4);
             tree.write("a\xff", 2);
         },
         {{"", "a.b", "grew", 5},
          {"a", "b-c", "removed", -10},
          {"a/b0", "a", "added", 3},
          {"", "a-b", "added", 4},
          {"", "a\xff", "shrank", -8}}},
        {"nothing changed again", [] {}, {}},
    };
    for (const auto &each : checks) {
        each.change();
        const CheckCommit commit = check();
        // The highest scan_runs id is the check just made, so each step is compared alone.
        EXPECT_EQ(observations("scan_id = (SELECT MAX(id) FROM scan_runs)"), each.recorded)
            << each.step;
        // After every check, the run's tracked total must equal the sum of the stored inventory
        // sizes.
        const std::int64_t storedBytes = onReader([](SQLiteConnection &connection) {
            return *connection.scalarInt64("SELECT SUM(size) FROM inventory");
        });
        EXPECT_EQ(commit.trackedBytes, storedBytes) << each.step;
    }
    // One removed and two added paths leave one more row than the names written.
    EXPECT_EQ(inventoryPaths().size(), pathOrderNames().size() + 1);
}

// A folder of many thousand entries is read in parts on several threads: the changes are
// those of the same files anywhere else, wherever they fall among the parts.
TEST_F(RecordCheckTest, ChangesInAWideFolderAreRecordedExactly)
{
    constexpr int files = 10000;
    // Folder "f1" comes after "f1.dat" and before "f10.dat".
    const auto name = [](int index) { return "f" + QByteArray::number(index) + ".dat"; };
    for (int index = 0; index < files; ++index)
        tree.write(name(index), 10 + index % 7);
    // Entries inside folders whose names sort among the flat files. "f9999" is a folder here
    // beside the file "f9999.dat".
    for (const char *path : {"f1/inside", "f1-", "f1/.x", "f9999/inside"})
        tree.write(path, 100);
    Observations expected;
    std::int64_t expectedBytes = check().trackedBytes;
    // The 10000 flat files plus the four extra paths.
    std::int64_t expectedRows = files + 4;
    // Every 97th file gets one kind of change by index % 4. Index 97 (size 16) shrinks to 13;
    // index 194 (size 15) is removed for -15; index 291 gains a 4-byte "f291.dat-new".
    for (int index = 0; index < files; index += 97) {
        const std::int64_t size = 10 + index % 7;
        switch (index % 4) {
        case 0:
            tree.write(name(index), size + 5);
            expected.insert({"", name(index), "grew", 5});
            expectedBytes += 5;
            break;
        case 1:
            tree.write(name(index), size - 3);
            expected.insert({"", name(index), "shrank", -3});
            expectedBytes -= 3;
            break;
        case 2:
            tree.remove(name(index));
            expected.insert({"", name(index), "removed", -size});
            expectedBytes -= size;
            expectedRows -= 1;
            break;
        default:
            tree.write(name(index) + "-new", 4);
            expected.insert({"", name(index) + "-new", "added", 4});
            expectedBytes += 4;
            expectedRows += 1;
            break;
        }
    }
    tree.write("f1/inside", 150);
    expected.insert({"f1", "inside", "grew", 50});
    expectedBytes += 50;

    const CheckCommit second = check();
    EXPECT_EQ(observations(), expected);
    // count is the number of observation rows, one per changed file.
    EXPECT_EQ(second.totals.count, static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(second.trackedBytes, expectedBytes);
    // A repeat with nothing changed must not find differences left over from the split reading.
    const CheckCommit unchanged = check();
    EXPECT_EQ(unchanged.totals, ChangeTotals());
    EXPECT_EQ(unchanged.trackedBytes, expectedBytes);
    EXPECT_EQ(rowCount("inventory"), expectedRows);
}

TEST_F(RecordCheckTest, HardLinksAreRecordedAlikeCheckAfterCheck)
{
    tree.write("z/original", 50000);
    for (const char *folder : {"a", "m", "b/c"})
        tree.makeFolder(folder);
    for (const char *link : {"a/link", "m/link", "z/a-link", "z.link", "b/c/link"})
        tree.hardLink("z/original", link);
    tree.write("other", 100);
    // Four checks, so any hard link counted differently from one run to the next would show up as
    // an observation or a differing total.
    for (int index = 0; index < 4; ++index)
        check();
    EXPECT_TRUE(observations().empty());
    EXPECT_EQ(rowCount("inventory", "size = 50000"), 6);
    // Every run stored the same allocated and tracked byte pair.
    EXPECT_EQ(rowCount("(SELECT DISTINCT allocated_bytes, tracked_bytes FROM scan_runs)"), 1);
    // Six 50000-byte paths plus the 100-byte file: 300100.
    EXPECT_EQ(rowCount("scan_runs", "tracked_bytes = 300100"), 4);
}

TEST_F(RecordCheckTest, UnchangedRepeatCheckWritesNextToNothing)
{
    // An inventory of over a hundred kilobytes, twice the bound below.
    for (int index = 0; index < 8000; ++index)
        tree.write("d" + QByteArray::number(index % 50) + "/f" + QByteArray::number(index), 10);
    // Two checks first, so the measured third starts from a steady state rather than from the
    // first rewrite after the starting point.
    check();
    check();
    const QString database = QDir(store->directory()).filePath(HistoryStore::databaseFileName());
    const auto sizes = [&] {
        // SQLite's write-ahead log sits beside the database under the "-wal" suffix.
        return std::pair(QFileInfo(database).size(), QFileInfo(database + "-wal").size());
    };
    const auto [databaseBefore, walBefore] = sizes();
    check();
    const auto [databaseAfter, walAfter] = sizes();
    // A few pages: the check's own row, the day's total and the location's.
    constexpr qint64 bound = 64 * 1024;
    EXPECT_LE(databaseAfter - databaseBefore, bound);
    EXPECT_LE(walAfter - walBefore, bound);
    EXPECT_TRUE(observations().empty());
}

// The history lives inside the tracked folder and is named through a link, as a data folder
// chosen by the user may be: its files are never tracked, however much they change.
TEST_F(RecordCheckTest, DataFolderNamedThroughALinkIsNeverTracked)
{
    tree.write("a.txt", 10);
    tree.makeFolder("history");
    QTemporaryDir elsewhere;
    const QString linked = elsewhere.filePath("history");
    ASSERT_TRUE(QFile::link(tree.root() + "/history", linked));
    // Replaces the fixture's store with one opened through the link. The new store has no
    // locations, hence the insert below.
    store = std::make_unique<HistoryStore>(linked);
    onWriter([this](SQLiteConnection &connection) {
        HistoryStore::insertLocation(connection, location);
    });
    // The exclusions are built from the linked path, while the walk meets the history's files
    // under the tree. The test expects them skipped anyway.
    rules = ScanRules(location.scanPath, false, defaultExclusionURLs(linked, {}, tree.root()));

    check();
    tree.write("b.txt", 20);
    check();
    check();
    // Only the two user files; nothing from the history folder, which keeps changing as checks are
    // written.
    EXPECT_EQ(inventoryPaths(), (std::set<QByteArray>{"a.txt", "b.txt"}));
    EXPECT_EQ(observations(), (Observations{{"", "b.txt", "added", 20}}));
}

// The tracked folder is reached through a bind mount of the folder that holds the history:
// the history's own files and a statement exported beside them are met at paths that name no
// excluded place, and are still never tracked, however much they change.
TEST_F(RecordCheckTest, DataFolderReachedThroughABoundRootIsNeverTracked)
{
    // Writes into the fixture's folder, the one that holds the store directory and is bound below
    // the tree.
    const auto write = [&](const QString &name, qint64 size) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
    };
    write("a.txt", 10);
    const QString statement = folder.filePath("May.csv");
    write("May.csv", 100);
    tree.makeFolder("bound");
    const BindMount bound(QFile::encodeName(folder.path()), tree.absolute("bound"));
    if (!bound.isMounted())
        GTEST_SKIP() << "needs root to bind folders";
    // The walk starts at the bound path, so the store's files and the statement are met under it
    // rather than at the paths the exclusions name.
    location.scanPath = QFile::decodeName(tree.absolute("bound"));
    rules = ScanRules(location.scanPath, false,
                      defaultExclusionURLs(store->directory(), {statement}, tree.root()));

    check();
    write("b.txt", 20);
    // The statement grows from 100 to 5000 bytes yet must never be observed.
    write("May.csv", 5000);
    check();
    check();
    EXPECT_EQ(inventoryPaths(), (std::set<QByteArray>{"a.txt", "b.txt"}));
    EXPECT_EQ(observations(), (Observations{{"", "b.txt", "added", 20}}));
}

// A mount point below the root hides what it covers, it does not delete it: a folder of
// files, a file and an empty folder covered by bind mounts, then uncovered, record nothing,
// and the covered files keep counting toward the location's total.
TEST_F(RecordCheckTest, FilesCoveredByMountsAreKeptUnrecorded)
{
    tree.write("Pictures/a.jpg", 1000);
    tree.write("Pictures/trip/b.jpg", 2000);
    tree.write("disk.img", 6000);
    tree.makeFolder("empty");
    tree.write("notes.txt", 10);
    WalkTestTree tools;
    tools.write("tool", 50);
    tools.write("lib/tool.so", 70);
    check();
    // The starting point's four files; the empty folder holds none.
    const std::set<QByteArray> everyFile = inventoryPaths();
    const auto expectLatestCheck = [&](const char *step, const Observations &recorded,
                                       std::int64_t trackedBytes) {
        const CheckCommit commit = check();
        EXPECT_EQ(observations("scan_id = (SELECT MAX(id) FROM scan_runs)"), recorded) << step;
        EXPECT_EQ(commit.trackedBytes, trackedBytes) << step;
        EXPECT_EQ(commit.unreadableCount, 0) << step;
        EXPECT_EQ(inventoryPaths(), everyFile) << step;
        EXPECT_TRUE(onReader([this](SQLiteConnection &connection) {
                        return HistoryStore::unreadableFolders(connection, location.id);
                    }).empty())
            << step;
    };
    {
        // Covers a folder of two files, a single file and an empty folder with views of the tools
        // tree.
        const BindMount folder(tools.rootBytes(), tree.absolute("Pictures"));
        const BindMount file(tools.absolute("tool"), tree.absolute("disk.img"));
        const BindMount empty(tools.rootBytes(), tree.absolute("empty"));
        if (!folder.isMounted() || !file.isMounted() || !empty.isMounted())
            GTEST_SKIP() << "needs root to bind folders";
        tree.write("notes.txt", 30); // what the mounts leave in view is still compared
        // 1000+2000+6000 covered bytes still count, plus notes.txt at 30: 9030.
        expectLatestCheck("covered", {{"", "notes.txt", "grew", 20}}, 9030);
        expectLatestCheck("covered again", {}, 9030);
    }
    // After the block the mounts' objects are gone. The same files reappear with nothing recorded
    // and the same total.
    expectLatestCheck("uncovered", {}, 9030);
    // Covering by a mount never marks a run partial, unlike an unreadable folder.
    EXPECT_EQ(rowCount("scan_runs", "partial != 0"), 0);
}

// A starting point taken while a mount covers a folder never saw its files: when the mount
// goes they enter the inventory without being recorded as added, and count from then on.
TEST_F(RecordCheckTest, FilesUncoveredAfterTheStartingPointAreNotRecordedAsAdded)
{
    tree.write("Pictures/a.jpg", 1000);
    tree.write("notes.txt", 10);
    WalkTestTree tools;
    tools.write("tool", 50);
    {
        const BindMount folder(tools.rootBytes(), tree.absolute("Pictures"));
        if (!folder.isMounted())
            GTEST_SKIP() << "needs root to bind folders";
        // Only notes.txt is seen while Pictures is covered.
        EXPECT_EQ(check().trackedBytes, 10);
    }
    // a.jpg enters the inventory and the total becomes 1010, but no addition is recorded.
    EXPECT_EQ(check().trackedBytes, 1010);
    EXPECT_TRUE(observations().empty());
    tree.remove("Pictures/a.jpg");
    check();
    // Now that a.jpg is in the inventory, deleting it is recorded.
    EXPECT_EQ(observations(), (Observations{{"Pictures", "a.jpg", "removed", -1000}}));
}

// Checks by the unused user in a forked child. The parameter: openat2 is refused there, so
// the walk opens each folder one name at a time.
class UnreadableFolderCheckTest : public RecordCheckTest,
                                  public testing::WithParamInterface<bool> {
protected:
    // The store is closed around the child: a SQLite connection must not cross a fork.
    void checkAsUnusedUser()
    {
        // Kept before the store is reset, since the path is needed to reopen it in both processes.
        const QString directory = store->directory();
        store.reset();
        handOverToUnusedUser(directory);
        const bool refusesOpenat2 = GetParam();
        runAsUnusedUser([&] {
            // Makes the child's walk take its one-name-at-a-time path.
            if (refusesOpenat2)
                refuseOpenat2();
            store = std::make_unique<HistoryStore>(directory);
            check();
            store.reset();
            return QByteArray();
        });
        // The child's increment happened in its own copy of the fixture, so the parent repeats it
        // to keep the next instant unique.
        ++minutes; // as the child's check did
        // Reopened in the parent to read what the child committed.
        store = std::make_unique<HistoryStore>(directory);
    }

    // Paths and permission marks of the latest check's unreadable folders.
    std::set<std::pair<QByteArray, bool>> unreadableFolders()
    {
        return onReader([this](SQLiteConnection &connection) {
            std::set<std::pair<QByteArray, bool>> folders;
            for (const UnreadableFolder &folder :
                 HistoryStore::unreadableFolders(connection, location.id))
                folders.insert({folder.relativePath, folder.isPermission});
            return folders;
        });
    }

private:
    // Mode 0711 lets the other user pass through the fixture folder without listing it. Ownership
    // of the store directory and its top-level files lets the child write the database.
    void handOverToUnusedUser(const QString &directory)
    {
        const uid_t user = unusedUserID();
        ::chmod(QFile::encodeName(folder.path()).constData(), 0711);
        ::chown(QFile::encodeName(directory).constData(), user, user);
        for (const QFileInfo &file : QDir(directory).entryInfoList(QDir::Files))
            ::chown(QFile::encodeName(file.filePath()).constData(), user, user);
    }
};

// Test names tell the two walk modes apart: true means OpeningByName.
INSTANTIATE_TEST_SUITE_P(WalkModes, UnreadableFolderCheckTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return info.param ? "OpeningByName" : "OpeningBeneathRoot";
                         });

TEST_P(UnreadableFolderCheckTest, FilesOfUnreadableFoldersAreKeptAndComparedLater)
{
    if (!canRunAsUnusedUser())
        GTEST_SKIP() << "needs root to check as an unprivileged user";
    tree.write("open/grows.txt", 100);
    writeLockedFolders(tree);
    check(); // the starting point, by root
    const std::set<QByteArray> everyFile = inventoryPaths();
    // One open file plus two files in each locked folder, all read by root at the starting point.
    ASSERT_EQ(everyFile.size(), 1 + 2 * lockedFolders().size());

    std::set<std::pair<QByteArray, bool>> allLocked;
    Observations eachGrew;
    for (const LockedFolder &locked : lockedFolders()) {
        allLocked.insert({locked.name, true});
        // a.txt goes from its starting size to 310, a growth of 300 in each folder.
        eachGrew.insert({locked.name, "a.txt", "grew", 300});
    }
    const struct {
        const char *step;
        std::function<void()> change;
        Observations recorded;
        std::set<std::pair<QByteArray, bool>> unreadable;
    } checks[] = {
        {"locked",
         [&] {
             lockFolders(tree);
             tree.write("open/grows.txt", 150);
         },
         {{"open", "grows.txt", "grew", 50}},
         allLocked},
        {"readable again, a file grown in each",
         [&] {
             unlockFolders(tree);
             for (const LockedFolder &locked : lockedFolders())
                 tree.write(locked.name + "/a.txt", 310);
         },
         eachGrew,
         {}},
    };
    for (const auto &each : checks) {
        each.change();
        checkAsUnusedUser();
        EXPECT_EQ(observations("scan_id = (SELECT MAX(id) FROM scan_runs)"), each.recorded)
            << each.step;
        EXPECT_EQ(unreadableFolders(), each.unreadable) << each.step;
        // Files of the locked folders stay in the inventory while unseen, and the same set remains
        // afterwards.
        EXPECT_EQ(inventoryPaths(), everyFile) << each.step;
    }
    // Root's starting point plus one run per step by the child.
    EXPECT_EQ(rowCount("scan_runs"), 3);
}

// Holds a check at one point of its run, the first time it gets there, until released.
class HeldPoint {
public:
    // Only the first caller blocks. exchange returns the previous value, so later calls return at
    // once, and set_value is never called twice on the same promise.
    void reach()
    {
        if (m_reached.exchange(true))
            return;
        m_arrived.set_value();
        // Blocks the checking thread until release(); a test that never releases leaves the check
        // blocked.
        m_releasedFuture.wait();
    }
    void waitForArrival() { m_arrivedFuture.wait(); }
    void release() { m_released.set_value(); }

private:
    std::atomic<bool> m_reached = false;
    std::promise<void> m_arrived;
    // Members initialize in declaration order, so each future is taken from the promise declared
    // just before it.
    std::future<void> m_arrivedFuture = m_arrived.get_future();
    std::promise<void> m_released;
    std::future<void> m_releasedFuture = m_released.get_future();
};

// Two stores on one file, as two processes hold it. The first check is held while the
// second checks the same location and commits; then the first commits and must find
// nothing left to record.
TEST_F(RecordCheckTest, TwoChecksOfOneLocationAtOnceRecordEachChangeOnce)
{
    // 3000 files so the walk stages more than one batch.
    for (int index = 0; index < 3000; ++index) // more than one batch
        tree.write("d/f" + QByteArray::number(index), 10);
    tree.write("z/gone.txt", 30);
    check();
    // A second store on the same database file, with its own connections.
    HistoryStore other(store->directory());
    const struct {
        const char *heldAt;
        bool holdsInWalk;
        std::function<void()> change;
        Observations recorded;
    } rounds[] = {
        {"after its walk", false,
         [&] {
             tree.write("d/f0", 110);
             tree.write("z/new0.txt", 40);
             tree.remove("z/gone.txt");
         },
         {{"d", "f0", "grew", 100}, {"z", "new0.txt", "added", 40},
          {"z", "gone.txt", "removed", -30}}},
        {"while its walk reads the inventory", true,
         [&] {
             tree.write("d/f1", 110);
             tree.remove("z/new0.txt");
             tree.write("z/new1.txt", 40);
         },
         {{"d", "f1", "grew", 100}, {"z", "new0.txt", "removed", -40},
          {"z", "new1.txt", "added", 40}}},
    };
    std::int64_t recordedRows = 0;
    for (const auto &round : rounds) {
        round.change();
        HeldPoint held;
        // Round one holds in the capacity reader, after the walk; round two holds in the first
        // progress report, while the walk is still reading the inventory.
        const QFuture<CheckCommit> first = round.holdsInWalk
            ? startCheck(*store, std::make_shared<CancellationFlag>(), {},
                         [&](const ScanProgress &) { held.reach(); })
            : startCheck(*store, std::make_shared<CancellationFlag>(), [&] {
                  held.reach();
                  return std::optional<VolumeReading>();
              });
        // The second check runs to completion while the first is still held.
        held.waitForArrival();
        const CheckCommit second =
            startCheck(other, std::make_shared<CancellationFlag>()).result();
        held.release();
        const CheckCommit late = first.result();

        recordedRows += static_cast<std::int64_t>(round.recorded.size());
        // The second check commits first and takes the lower id. After round one the ids are 1
        // (starting point), 2 (second) and 3 (late), so MAX(id) - 1 picks the second.
        EXPECT_EQ(observations("scan_id = (SELECT MAX(id) - 1 FROM scan_runs)"), round.recorded)
            << round.heldAt;
        // The total grows by exactly the round's changes, 3 then 6, so the late commit added no
        // duplicates.
        EXPECT_EQ(rowCount("observations"), recordedRows) << round.heldAt;
        EXPECT_EQ(second.totals.count, static_cast<std::int64_t>(round.recorded.size()))
            << round.heldAt;
        // The late check finds the changes already recorded and adds nothing.
        EXPECT_EQ(late.totals, ChangeTotals()) << round.heldAt;
        // Both rounds fall on one local day, so a single day row holds the running count.
        EXPECT_EQ(rowCount("daily_totals", QString("count = %1").arg(recordedRows)), 1)
            << round.heldAt;
        const std::int64_t storedBytes = onReader([](SQLiteConnection &connection) {
            return *connection.scalarInt64("SELECT SUM(size) FROM inventory");
        });
        EXPECT_EQ(late.trackedBytes, storedBytes) << round.heldAt;
        EXPECT_EQ(second.trackedBytes, storedBytes) << round.heldAt;
    }
}

// Raises the flag once the walk has staged its first batch.
int raiseOnCommit(void *flag)
{
    // Returning zero lets the commit proceed. The raised flag is noticed by the check itself.
    static_cast<CancellationFlag *>(flag)->raise();
    return 0;
}

TEST_F(RecordCheckTest, CancelledCheckLeavesNothingBehind)
{
    for (int index = 0; index < 3000; ++index)
        tree.write("f" + QByteArray::number(index), 10);
    check();
    tree.write("f1", 20);

    const auto flag = std::make_shared<CancellationFlag>();
    onWriter([&](SQLiteConnection &connection) {
        // Installed on the writer connection that the check commits through.
        sqlite3_commit_hook(connection.handle(), raiseOnCommit, flag.get());
    });
    EXPECT_THROW(check(flag), CancellationError);
    // Removed so the fixture's later writes don't raise the flag again.
    onWriter([](SQLiteConnection &connection) {
        sqlite3_commit_hook(connection.handle(), nullptr, nullptr);
    });

    EXPECT_TRUE(flag->isRaised());
    EXPECT_EQ(stagedRows(), 0);
    // Only the starting point's run remains.
    EXPECT_EQ(rowCount("scan_runs"), 1);
    EXPECT_EQ(rowCount("observations"), 0);
    // f1 was written to 20 bytes, but the cancelled check left every row at 10.
    EXPECT_EQ(rowCount("inventory", "size = 10"), 3000);
}

TEST_F(RecordCheckTest, LocationStoppedDuringItsCheckIsNotCommitted)
{
    tree.write("a.txt", 10);
    check();
    // A copy that still names the first location, as a coordinator holding a stale record would.
    const LocationRecord stale = location;
    // Stopping empties the inventory; discarding deletes a never-checked location.
    onWriter([&](SQLiteConnection &connection) {
        // The first location is stopped, and a second is added without a starting point and then
        // discarded.
        HistoryStore::removeLocation(connection, location.id, instant(30));
        location.id = LocationID{QStringLiteral("L2")};
        location.baselineAt.reset();
        HistoryStore::insertLocation(connection, location);
        HistoryStore::discardIfNeverChecked(connection, location.id);
    });
    for (const LocationRecord &record : {stale, location}) {
        // Each check runs with that record as the fixture's working copy.
        location = record;
        EXPECT_THROW(check(), LocationStoppedError) << record.id.rawValue.toStdString();
    }
    EXPECT_EQ(rowCount("scan_runs"), 1);
    EXPECT_EQ(rowCount("observations"), 0);
    EXPECT_EQ(rowCount("inventory"), 0);
    // The stopped location remains as paused; the discarded one is gone.
    EXPECT_EQ(rowCount("locations", "status = 'paused'"), 1);
    EXPECT_EQ(stagedRows(), 0);
}

} // namespace
} // namespace tallyro::history
