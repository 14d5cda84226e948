/*
 * Checks how HistoryStore opens its data folder. A new folder gets a version ten SQLite file in
 * WAL mode with every table and index, and private modes whatever the umask; an existing folder
 * and the store's files are narrowed only in the cases shown. An older file is first copied to a
 * timestamped backup beside it and then migrated, keeping its rows and ending with the layout a
 * fresh store makes, which layout() compares column by column. Older layouts are built by letting
 * a store make today's file and then running SQL that undoes later steps and sets user_version. A
 * newer file, or one whose migration fails, is left at its old version.
 */
#include "FileModes.h"
#include "PassthroughFuseMount.h"
#include "ScopedEnvironmentVariable.h"

#include "history/DataFolderError.h"
#include "history/HistoryStore.h"
#include "history/ImmediateTransaction.h"
#include "history/SQLiteError.h"
#include "history/SQLiteStatement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <optional>

#include <sqlite3.h>
#include <unistd.h>

using namespace tallyro::history;
using tallyro::fixtures::modeOf;
using tallyro::fixtures::ScopedEnvironmentVariable;
using tallyro::fixtures::ScopedUmask;

namespace {

// The layout a version 1 history had, with a row in every table.
const char *const versionOneHistory = R"sql(
CREATE TABLE locations (id TEXT PRIMARY KEY, name TEXT NOT NULL, path TEXT NOT NULL,
    scan_path TEXT NOT NULL, kind TEXT NOT NULL, volume_id TEXT NOT NULL,
    volume_name TEXT NOT NULL, case_sensitive INTEGER NOT NULL, bookmark BLOB,
    added_at REAL NOT NULL, removed_at REAL, baseline_at REAL, last_check_at REAL,
    tracked_bytes INTEGER NOT NULL DEFAULT 0, status TEXT NOT NULL DEFAULT 'active');
CREATE TABLE inventory (location_id TEXT NOT NULL, rel_path TEXT NOT NULL,
    size INTEGER NOT NULL, PRIMARY KEY (location_id, rel_path)) WITHOUT ROWID;
CREATE TABLE scan_runs (id INTEGER PRIMARY KEY, location_id TEXT NOT NULL,
    started_at REAL NOT NULL, finished_at REAL NOT NULL, local_day TEXT NOT NULL,
    outcome TEXT NOT NULL, partial INTEGER NOT NULL, files_seen INTEGER NOT NULL,
    tracked_bytes INTEGER NOT NULL, unreadable_folders INTEGER NOT NULL,
    cloud_only_bytes INTEGER NOT NULL);
CREATE INDEX scan_runs_by_day ON scan_runs (local_day, location_id);
CREATE TABLE unreadable_folders (location_id TEXT NOT NULL, rel_path TEXT NOT NULL,
    is_permission INTEGER NOT NULL, PRIMARY KEY (location_id, rel_path)) WITHOUT ROWID;
CREATE TABLE observations (id INTEGER PRIMARY KEY, location_id TEXT NOT NULL,
    folder TEXT NOT NULL, name TEXT NOT NULL, action TEXT NOT NULL, delta INTEGER NOT NULL,
    observed_at REAL NOT NULL, local_day TEXT NOT NULL, source TEXT NOT NULL,
    contributor TEXT NOT NULL, scan_id INTEGER NOT NULL);
CREATE INDEX observations_by_day ON observations (local_day, location_id);
CREATE TABLE daily_totals (location_id TEXT NOT NULL, local_day TEXT NOT NULL,
    added INTEGER NOT NULL, freed INTEGER NOT NULL, count INTEGER NOT NULL,
    PRIMARY KEY (location_id, local_day)) WITHOUT ROWID;
CREATE TABLE tracked_totals (location_id TEXT NOT NULL, local_day TEXT NOT NULL,
    bytes INTEGER NOT NULL, PRIMARY KEY (location_id, local_day)) WITHOUT ROWID;
CREATE TABLE capacity_samples (volume_id TEXT NOT NULL, name TEXT NOT NULL,
    mount_path TEXT NOT NULL, is_internal INTEGER NOT NULL, read_at REAL NOT NULL,
    local_day TEXT NOT NULL, total INTEGER NOT NULL, available INTEGER NOT NULL);
CREATE INDEX capacity_by_volume ON capacity_samples (volume_id, read_at);
INSERT INTO locations VALUES ('L', 'Documents', '/d', '/d', 'folder', 'V', 'Disk', 0,
    x'01', 10.5, NULL, 11.0, 12.0, 300, 'active');
INSERT INTO inventory VALUES ('L', 'a/b.txt', 100), ('L', 'c.txt', 200);
INSERT INTO scan_runs VALUES (1, 'L', 11.0, 11.5, '2025-03-01', 'baseline', 1, 2, 300, 2, 0);
INSERT INTO unreadable_folders VALUES ('L', 'locked', 1), ('L', 'odd', 0);
INSERT INTO observations VALUES (1, 'L', 'a', 'b.txt', 'grew', 50, 12.0, '2025-03-02',
    'measured', 'a', 1);
INSERT INTO daily_totals VALUES ('L', '2025-03-02', 50, 0, 1);
INSERT INTO tracked_totals VALUES ('L', '2025-03-01', 250), ('L', '2025-03-02', 300);
INSERT INTO capacity_samples VALUES ('V', 'Disk', '/', 1, 12.0, '2025-03-02', 1000, 400);
PRAGMA user_version = 1;
)sql";

// What turns today's layout back into version nine's: one statement a path.
const QString versionNineFromToday =
    "DROP TABLE exported_files; "
    "CREATE TABLE exported_files (path TEXT PRIMARY KEY, exported_at REAL NOT NULL, "
    "volume_id TEXT, drive_path TEXT) WITHOUT ROWID; ";
// And into version eight's: without the statements' places.
const QString versionEightFromToday = versionNineFromToday +
                                      "ALTER TABLE exported_files DROP COLUMN volume_id; "
                                      "ALTER TABLE exported_files DROP COLUMN drive_path; ";
// And into version seven's: without the checks' order either.
const QString versionSevenFromToday =
    versionEightFromToday + "ALTER TABLE locations DROP COLUMN last_check_order; ";

// Sorted by name, so it equals the table list that queries ordered by name return.
const QStringList allTables = {"capacity_samples", "daily_totals",   "estimates",
                               "exported_files",   "inventory",      "locations",
                               "observations",     "scan_runs",      "tracked_totals",
                               "unreadable_folders"};

// A plain connection on the file, outside any store, used to plant old layouts and to inspect
// results.
std::shared_ptr<SQLiteConnection> openFile(const QString &path)
{
    return SQLiteConnection::open(path, false);
}

// Binds no parameters and collects the first column of every row as text.
QStringList textColumn(SQLiteConnection &connection, const QString &sql)
{
    SQLiteStatement statement = connection.prepare(sql);
    statement.bind({});
    QStringList texts;
    while (statement.step())
        texts.append(statement.text(0));
    return texts;
}

// Every table's columns with type, constraint and position, and every index: what
// "the same layout" means.
QStringList layout(SQLiteConnection &connection)
{
    // Lists each table and index with the table it belongs to, leaving out SQLite's own. It then
    // adds one line per column of every table: position, name, type, not-null flag, default ("-"
    // when none) and primary-key position. Two files share a layout only when these lines match
    // one for one; "notnull" is quoted because it is also an SQL keyword.
    QStringList description = textColumn(
        connection, "SELECT type || ' ' || name || ' ' || tbl_name FROM sqlite_master "
                    "WHERE name NOT LIKE 'sqlite_%' AND type IN ('table', 'index') ORDER BY name");
    for (const QString &table : allTables) {
        description += textColumn(
            connection, QString("SELECT '%1.' || cid || ' ' || name || ' ' || type || ' ' || "
                                "\"notnull\" || ' ' || ifnull(dflt_value, '-') || ' ' || pk "
                                "FROM pragma_table_info('%1')")
                            .arg(table));
    }
    return description;
}

std::int64_t count(SQLiteConnection &connection, const QString &table)
{
    // Gives -1 when the count returns no value.
    return connection.scalarInt64("SELECT COUNT(*) FROM " + table).value_or(-1);
}

QStringList folderEntries(const QString &folder)
{
    // Files only, sorted by name, so a backup named "History-before-..." comes before
    // "History.sqlite", since '-' sorts below '.'.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened fails the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class HistoryStoreOpeningTest : public testing::Test {
protected:
    QString dataFolder(const QString &name = "Tallyro") const { return root.filePath(name); }
    QString databasePath(const QString &folder) const { return folder + "/History.sqlite"; }

    // Creates the folder and runs the script on a plain connection, which makes the file, so a
    // test can plant a history before any store opens it.
    void writeFile(const QString &folder, const QString &script)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        openFile(databasePath(folder))->exec(script);
    }

    QTemporaryDir root;
};

TEST_F(HistoryStoreOpeningTest, NewFolderGetsAVersionTenFileWithEveryTableAndIndex)
{
    // Under umask 022 the missing parent "nested" is made 0755, which shows that only the data
    // folder itself is made private.
    const ScopedUmask mask(022);
    const QString folder = dataFolder("nested/Tallyro");
    {
        HistoryStore store(folder);
    }
    // With the store gone, no -wal or -shm file is left beside the database.
    EXPECT_EQ(folderEntries(folder), QStringList{"History.sqlite"});
    // Only the data folder itself is private; a missing parent gets the usual mode.
    EXPECT_EQ(modeOf(dataFolder("nested")), "0755");
    auto connection = openFile(databasePath(folder));
    EXPECT_EQ(connection->scalarInt64("PRAGMA user_version"), 10);
    EXPECT_EQ(textColumn(*connection, "PRAGMA journal_mode"), QStringList{"wal"});
    EXPECT_EQ(textColumn(*connection, "SELECT name FROM sqlite_master WHERE type = 'table' "
                                      "ORDER BY name"),
              allTables);
    // SQLite's automatic indexes are left out, so only declared indexes count.
    EXPECT_EQ(textColumn(*connection, "SELECT name FROM sqlite_master WHERE type = 'index' "
                                      "AND name NOT LIKE 'sqlite_%' ORDER BY name"),
              (QStringList{"capacity_by_volume", "estimates_by_day", "exported_files_by_place",
                           "observations_by_day", "scan_runs_by_day"}));
}

TEST_F(HistoryStoreOpeningTest, NewHistoryIsPrivateWhateverTheUmask)
{
    // 0277 takes away even the owner's write bit, yet the folder must still end at 0700 and each
    // file at 0600.
    for (const mode_t umask : {mode_t{0}, mode_t{022}, mode_t{077}, mode_t{0277}}) {
        SCOPED_TRACE(umask);
        // The parent is named after the umask in octal, as in umask-277 for 0277, so each case
        // starts in a parent of its own.
        const QString parent = dataFolder(QString("umask-%1").arg(umask, 0, 8));
        ASSERT_TRUE(QDir().mkpath(parent));
        // The parent is set to 0751 so the test can tell that it is left as it was.
        ASSERT_EQ(::chmod(QFile::encodeName(parent).constData(), 0751), 0);
        const ScopedUmask mask(umask);
        const QString folder = parent + "/Tallyro";
        HistoryStore store(folder);
        // The write makes the -wal and -shm files exist when their modes are read.
        store.writer().performAndWait([](SQLiteConnection &connection) {
            connection.exec("INSERT INTO exported_files (path, exported_at) VALUES ('/a.csv', 1)");
        });
        EXPECT_EQ(modeOf(folder), "0700");
        for (const char *name : {"History.sqlite", "History.sqlite-wal", "History.sqlite-shm"})
            EXPECT_EQ(modeOf(folder + "/" + name), "0600") << name;
        EXPECT_EQ(modeOf(parent), "0751");
    }
}

// The default data folder is Tallyro's own and is narrowed; a folder the user names may be
// shared on purpose and keeps its mode. The store's own files are narrowed in both.
TEST_F(HistoryStoreOpeningTest, ExistingFolderIsNarrowedOnlyWhenItIsTheDefaultOne)
{
    const ScopedUmask mask(022);
    // Pointing XDG_DATA_HOME at "default" makes the first case's folder the store's default data
    // folder.
    const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME",
                                             QFile::encodeName(dataFolder("default")));
    // The default folder goes from 02775 to 2700, keeping the setgid bit and the owner's bits and
    // losing group and other. A folder the user names keeps 2775.
    const struct {
        const char *folder;
        bool isDefault;
        const char *modeAfter;
    } cases[] = {{"the default data folder", true, "2700"},
                 {"a folder the user names", false, "2775"}};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.folder);
        const QString parent = dataFolder(each.isDefault ? "default" : "shared");
        const QString folder = parent + "/Tallyro";
        {
            HistoryStore store(folder);
        }
        const auto writeText = [](const QString &path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("text");
        };
        // A file named like a backup, a user's file, a file in the parent, and a link named like a
        // backup that points at that parent file.
        const QString backup = folder + "/History-before-v10-2025-03-07T14-05-09Z.sqlite";
        const QString notes = folder + "/notes.txt";
        const QString outside = parent + "/outside.sqlite";
        const QString link = folder + "/History-before-v10-link.sqlite";
        for (const QString &path : {backup, notes, outside})
            writeText(path);
        ASSERT_TRUE(QFile::link(outside, link));
        // After the first store has run, the database is loosened to 0644, the parent to 0755 and
        // the folder to 02775, so each later change shows.
        for (const auto &[path, mode] : {std::pair{databasePath(folder), 0644},
                                         std::pair{parent, 0755}, std::pair{folder, 02775}})
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)),
                      0);
        // A connection left open keeps the -wal and -shm files, made with the database's
        // mode.
        auto earlier = openFile(databasePath(folder));
        earlier->exec("INSERT INTO exported_files (path, exported_at) VALUES ('/a.csv', 1)");
        // The earlier connection's write made -shm with the database's 0644, which the next store
        // must narrow.
        ASSERT_EQ(modeOf(databasePath(folder) + "-shm"), "0644");

        HistoryStore store(folder);
        // From here, the database, its -wal and -shm, and the backup-named file must all end at
        // 0600 in both cases.
        EXPECT_EQ(modeOf(folder), each.modeAfter);
        for (const QString &path : {databasePath(folder), databasePath(folder) + "-wal",
                                    databasePath(folder) + "-shm", backup})
            EXPECT_EQ(modeOf(path), "0600") << path.toStdString();
        // Nothing else changes: not the user's own file, not what a link points to, not the
        // parent.
        EXPECT_EQ(modeOf(notes), "0644");
        // The link is named like a backup, but its target keeps 0644.
        EXPECT_EQ(modeOf(outside), "0644");
        EXPECT_EQ(modeOf(parent), "0755");
    }
}

TEST_F(HistoryStoreOpeningTest, AFolderOfAnotherUserKeepsItsMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the folder to another user needs root";
    const ScopedUmask mask(022);
    const QString folder = dataFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray path = QFile::encodeName(folder);
    ASSERT_EQ(::chmod(path.constData(), 0755), 0);
    // The folder is made another user's; its mode then stays 0755, while the database inside is
    // still narrowed to 0600.
    ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
    HistoryStore store(folder);
    EXPECT_EQ(modeOf(folder), "0755");
    EXPECT_EQ(modeOf(databasePath(folder)), "0600");
}

TEST_F(HistoryStoreOpeningTest, FolderThatCannotBeCreatedReportsTheFileSystemsError)
{
    QFile blocker(root.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    try {
        // A regular file stands where a parent folder is needed, so creating the folder fails with
        // ENOTDIR, reported with the system's text.
        HistoryStore store(root.filePath("file/Tallyro"));
        FAIL() << "opened below a file";
    } catch (const DataFolderError &error) {
        EXPECT_EQ(error.error(), std::errc::not_a_directory);
        EXPECT_STREQ(error.what(), "Not a directory");
    }
}

TEST_F(HistoryStoreOpeningTest, ReaderIsQueryOnlyAndWriterWrites)
{
    HistoryStore store(dataFolder());
    // The reader's connection refuses the write with an SQLiteError, while the writer's runs the
    // same statement.
    EXPECT_THROW(store.reader().performAndWait([](SQLiteConnection &connection) {
        connection.exec("DELETE FROM locations");
    }),
                 SQLiteError);
    EXPECT_NO_THROW(store.writer().performAndWait([](SQLiteConnection &connection) {
        connection.exec("DELETE FROM locations");
    }));
}

TEST_F(HistoryStoreOpeningTest, VersionOneFileIsBackedUpThenMigratedKeepingEveryRow)
{
    const ScopedUmask mask(022);
    // A quote in the folder's name must not break (or inject into) the backup statement.
    const QString folder = dataFolder("it's mine");
    // A version one file with a row in every table, in a folder whose name holds a quote.
    writeFile(folder, versionOneHistory);
    {
        HistoryStore store(folder);
    }
    // A fresh store made alongside, whose layout the migrated file must match.
    QString newFolder = dataFolder("fresh");
    {
        HistoryStore fresh(newFolder);
    }

    const QStringList entries = folderEntries(folder);
    ASSERT_EQ(entries.size(), 2) << entries.join(", ").toStdString();
    // entries is sorted, so the backup comes first: "History-" sorts before "History.".
    const QString backup = entries.at(0);
    // The backup's name carries a UTC timestamp, with hyphens between its time fields and a
    // closing Z, then .sqlite.
    EXPECT_TRUE(QRegularExpression(
                    R"(^History-before-v10-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\dZ\.sqlite$)")
                    .match(backup)
                    .hasMatch())
        << backup.toStdString();
    // The backup stays at version 1 and is private, though the umask is 022.
    EXPECT_EQ(openFile(folder + "/" + backup)->scalarInt64("PRAGMA user_version"), 1);
    EXPECT_EQ(modeOf(folder + "/" + backup), "0600");

    auto migrated = openFile(databasePath(folder));
    EXPECT_EQ(migrated->scalarInt64("PRAGMA user_version"), 10);
    EXPECT_EQ(layout(*migrated), layout(*openFile(databasePath(newFolder))));
    // Each old table keeps its rows, and the two new tables start empty.
    const std::pair<QString, std::int64_t> rowCounts[] = {
        {"locations", 1}, {"inventory", 2},      {"scan_runs", 1},      {"unreadable_folders", 2},
        {"observations", 1}, {"daily_totals", 1}, {"tracked_totals", 2}, {"capacity_samples", 1},
        {"exported_files", 0}, {"estimates", 0},
    };
    for (const auto &[table, rows] : rowCounts)
        EXPECT_EQ(count(*migrated, table), rows) << table.toStdString();
    // is_permission's values now read back from reason, 1 and 0 as before.
    EXPECT_EQ(textColumn(*migrated, "SELECT rel_path || '=' || reason FROM unreadable_folders "
                                    "ORDER BY rel_path"),
              (QStringList{"locked=1", "odd=0"}));
    // The old available value, 400, is now in free; available and the other new columns are NULL.
    EXPECT_EQ(textColumn(*migrated, "SELECT free || ' ' || quote(available) || ' ' || "
                                    "quote(volume_used) || ' ' || quote(snapshots) || ' ' || "
                                    "quote(file_system_name) FROM capacity_samples"),
              QStringList{"400 NULL NULL NULL NULL"});
    // The new scan-run columns are NULL, while files_seen keeps its 2.
    EXPECT_EQ(textColumn(*migrated, "SELECT quote(allocated_bytes) || quote(trash_bytes) || "
                                    "files_seen FROM scan_runs"),
              QStringList{"NULLNULL2"});
    EXPECT_EQ(textColumn(*migrated, "SELECT quote(estimated_at) || quote(subvolume) "
                                    "FROM locations"),
              QStringList{"NULLNULL"});
}

TEST_F(HistoryStoreOpeningTest, VersionFiveFileGainsAnEmptySubvolumeKeepingItsLocations)
{
    const QString folder = dataFolder();
    {
        HistoryStore store(folder);
    }
    // Version five's layout is today's without the columns the last four steps append.
    openFile(databasePath(folder))
        ->exec(versionSevenFromToday
               + "ALTER TABLE locations DROP COLUMN subvolume; "
                 "ALTER TABLE capacity_samples DROP COLUMN file_system_name; "
                 "INSERT INTO locations VALUES ('L', 'Backup', '/media/b', '/media/b', 'volume', "
                 "'V', 'Backup', 1, NULL, 10.5, NULL, 11.0, 12.0, 300, 'active', NULL); "
                 "PRAGMA user_version = 5;");
    const QString freshFolder = dataFolder("fresh");
    std::vector<LocationRecord> records;
    {
        HistoryStore store(folder);
        HistoryStore fresh(freshFolder);
        // loadLocations runs on the reader queue while both stores are open, so the migrated row
        // must read back as a record.
        records = store.reader().performAndWait(&HistoryStore::loadLocations);
    }

    const QStringList backups = folderEntries(folder).filter("History-before-v10-");
    ASSERT_EQ(backups.size(), 1);
    // The backup holds version 5.
    EXPECT_EQ(openFile(folder + "/" + backups.at(0))->scalarInt64("PRAGMA user_version"), 5);
    auto migrated = openFile(databasePath(folder));
    EXPECT_EQ(migrated->scalarInt64("PRAGMA user_version"), 10);
    EXPECT_EQ(layout(*migrated), layout(*openFile(databasePath(freshFolder))));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].path, "/media/b");
    EXPECT_EQ(records[0].kind, LocationKind::volume);
    EXPECT_EQ(records[0].trackedBytes, 300);
    // The migrated location has no subvolume, while the rest of its row is kept.
    EXPECT_EQ(records[0].subvolume, std::nullopt);
}

// Run rows are numbered in the order they were committed; check times may step back or
// repeat. Locations whose runs were all pruned were checked before any run kept.
TEST_F(HistoryStoreOpeningTest, VersionSevenFileOrdersItsLocationsByTheirLatestCommittedRuns)
{
    const QString folder = dataFolder();
    {
        HistoryStore store(folder);
    }
    // Builds a location row in the version seven layout; passing "NULL" as checkedAt makes a
    // location never checked.
    const auto location = [](const char *id, const char *checkedAt) {
        return QString("INSERT INTO locations VALUES ('%1', '%1', '/%1', '/%1', 'folder', 'V', "
                       "'Disk', 1, NULL, 1.0, NULL, 1.0, %2, 0, 'active', NULL, NULL);")
            .arg(id, checkedAt);
    };
    // Builds a run row whose id is the order it was committed in.
    const auto run = [](int id, const char *location) {
        return QString("INSERT INTO scan_runs VALUES (%1, '%2', 1.0, 1.0, '2025-03-01', 'check', "
                       "0, 0, 0, 0, 0, 0, 0);")
            .arg(QString::number(id), location);
    };
    openFile(databasePath(folder))
        ->exec(versionSevenFromToday + location("pruned", "400.0") + location("checked", "900.0")
               + location("twice", "300.0") + location("clock set back", "100.0")
               + location("same time", "100.0") + location("never checked", "NULL")
               + run(1, "twice") + run(2, "checked") + run(4, "twice") + run(5, "same time")
               + run(6, "clock set back") + "PRAGMA user_version = 7;");
    std::map<QString, std::optional<std::int64_t>> orders;
    {
        HistoryStore store(folder);
        for (const LocationRecord &record :
             store.reader().performAndWait(&HistoryStore::loadLocations))
            orders[record.id.rawValue] = record.lastCheckOrder;
    }

    // The latest runs are checked 2, twice 4, same time 5 and clock set back 6, while pruned was
    // checked but has no run left. pruned therefore comes first as 1, and the rest follow by run
    // id as 2 to 5, so "checked", at 900.0, still comes before "twice", at 300.0; never checked
    // gets no order.
    const std::map<QString, std::optional<std::int64_t>> expected = {
        {"pruned", 1},    {"checked", 2},        {"twice", 3},
        {"same time", 4}, {"clock set back", 5}, {"never checked", std::nullopt},
    };
    EXPECT_EQ(orders, expected);
}

TEST_F(HistoryStoreOpeningTest, VersionEightStatementsStayKnownByTheirPathsBesideNewOnes)
{
    const QString folder = dataFolder();
    {
        HistoryStore store(folder);
    }
    openFile(databasePath(folder))
        ->exec(versionEightFromToday
               + "INSERT INTO exported_files VALUES ('/media/u/LABEL/May.csv', 1); "
                 "PRAGMA user_version = 8;");
    HistoryStore store(folder);
    // Exactly one backup of the version eight file is made.
    EXPECT_EQ(folderEntries(folder).filter("History-before-v10-").size(), 1);
    const tallyro::platform::DrivePlace june{"V", "/June.csv"};
    store.recordExport("/media/u/LABEL/June.csv", QDateTime::fromSecsSinceEpoch(2), june)
        .waitForFinished();
    // The May row, saved before places existed, comes back without a place, next to June's row
    // with its place.
    EXPECT_EQ(store.reader().performAndWait(&HistoryStore::exportedFiles),
              (std::vector<ExportedFile>{{"/media/u/LABEL/June.csv", june},
                                         {"/media/u/LABEL/May.csv"}}));
}

// Each statement stays known as it was; from then on a statement saved at a path on one drive
// leaves the one saved there on another drive known too.
TEST_F(HistoryStoreOpeningTest, VersionNineStatementsStayAndEachDriveKeepsItsOwn)
{
    const QString folder = dataFolder();
    {
        HistoryStore store(folder);
    }
    openFile(databasePath(folder))
        ->exec(versionNineFromToday
               + "INSERT INTO exported_files VALUES ('/media/u/LABEL/May.csv', 2, 'A', "
                 "'/May.csv'), ('/home/u/April.csv', 1, NULL, NULL); "
                 "PRAGMA user_version = 9;");
    const QString freshFolder = dataFolder("fresh");
    HistoryStore store(folder);
    HistoryStore fresh(freshFolder);
    const QStringList backups = folderEntries(folder).filter("History-before-v10-");
    ASSERT_EQ(backups.size(), 1);
    // The backup holds version 9.
    EXPECT_EQ(openFile(folder + "/" + backups.at(0))->scalarInt64("PRAGMA user_version"), 9);
    EXPECT_EQ(layout(*openFile(databasePath(folder))),
              layout(*openFile(databasePath(freshFolder))));
    const tallyro::platform::DrivePlace onA{"A", "/May.csv"};
    const tallyro::platform::DrivePlace onB{"B", "/May.csv"};
    // The row saved with a drive and path comes back with its place, and the one with NULLs comes
    // back without one.
    EXPECT_EQ(store.reader().performAndWait(&HistoryStore::exportedFiles),
              (std::vector<ExportedFile>{{"/media/u/LABEL/May.csv", onA},
                                         {"/home/u/April.csv"}}));

    // Recording the same path on drive B adds a row and leaves drive A's row, so one path is
    // listed twice with two places.
    store.recordExport("/media/u/LABEL/May.csv", QDateTime::fromSecsSinceEpoch(3), onB)
        .waitForFinished();
    EXPECT_EQ(store.reader().performAndWait(&HistoryStore::exportedFiles),
              (std::vector<ExportedFile>{{"/media/u/LABEL/May.csv", onB},
                                         {"/media/u/LABEL/May.csv", onA},
                                         {"/home/u/April.csv"}}));
}

TEST_F(HistoryStoreOpeningTest, VersionTenFileOpensWithoutBackupOrChange)
{
    const QString folder = dataFolder();
    {
        HistoryStore store(folder);
        store.writer().performAndWait([](SQLiteConnection &connection) {
            connection.exec(
                "INSERT INTO exported_files (path, exported_at) VALUES ('/kept.csv', 1)");
        });
    }
    HistoryStore again(folder);
    // No backup of any name is made, and the row is kept.
    EXPECT_TRUE(folderEntries(folder).filter("History-before").isEmpty());
    EXPECT_EQ(again.reader().performAndWait([](SQLiteConnection &connection) {
        return count(connection, "exported_files");
    }),
              1);
}

TEST_F(HistoryStoreOpeningTest, NewerFileIsRefusedAndLeftByteForByte)
{
    const QString folder = dataFolder();
    // user_version 11 is one past this store's 10, and the file holds a table the store does not
    // know.
    writeFile(folder, "CREATE TABLE future (x); INSERT INTO future VALUES (1); "
                      "PRAGMA user_version = 11;");
    // The file's bytes are kept, to show afterwards that nothing at all was written.
    const QByteArray before = fileBytes(databasePath(folder));
    try {
        HistoryStore store(folder);
        FAIL() << "a newer history was opened";
    } catch (const HistoryStore::StoreError &error) {
        EXPECT_EQ(error.errorCase(), HistoryStore::StoreError::Case::newerSchema);
        EXPECT_EQ(error.storedVersion(), 11);
        EXPECT_STREQ(error.what(), "This history was saved by a newer version of Tallyro.");
    }
    // The file is unchanged byte for byte, and no backup was made.
    EXPECT_EQ(fileBytes(databasePath(folder)), before);
    EXPECT_EQ(folderEntries(folder), QStringList{"History.sqlite"});
}

TEST_F(HistoryStoreOpeningTest, FailedMigrationLeavesTheOldVersionBesideItsBackup)
{
    const QString folder = dataFolder();
    // The fifth step renames a column of this table, so it fails after the earlier steps ran.
    writeFile(folder, QString(versionOneHistory) + "DROP TABLE capacity_samples;");
    // The migration fails with an SQLiteError after the backup was made.
    EXPECT_THROW(HistoryStore store(folder), SQLiteError);
    EXPECT_EQ(folderEntries(folder).filter("History-before-v10-").size(), 1);
    auto connection = openFile(databasePath(folder));
    // The file is back at version 1 with neither new table, so the steps that had run were undone
    // together.
    EXPECT_EQ(connection->scalarInt64("PRAGMA user_version"), 1);
    EXPECT_EQ(connection->scalarInt64("SELECT COUNT(*) FROM sqlite_master "
                                      "WHERE name IN ('exported_files', 'estimates')"),
              0);
    // The old column is still there, with its one set flag.
    EXPECT_EQ(connection->scalarInt64("SELECT SUM(is_permission) FROM unreadable_folders"), 1);
}

TEST_F(HistoryStoreOpeningTest, ACutOffCopyIsRemovedAndACutOffMigrationIsNotCopiedTwice)
{
    const QString folder = dataFolder();
    // The fifth step renames a column of this table, so it fails after the earlier steps ran.
    writeFile(folder, QString(versionOneHistory) + "DROP TABLE capacity_samples;");
    // A cut-off copy with its journal, as a copy stopped part way would leave.
    const QString cutOff = folder + "/History-before-v10-2025-03-07T14-05-09Z.sqlite.partial";
    for (const QString &path : {cutOff, cutOff + "-journal"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A whole copy of another history's version says nothing about this one.
    openFile(folder + "/History-before-v10-2020-01-01T00-00-00Z.sqlite")
        ->exec("PRAGMA user_version = 5");

    // Each of two openings fails the same way, removes the partial files and leaves exactly two
    // copies. They are the planted one, sorting first, and a new version 1 copy, so the second
    // opening makes no third copy.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        EXPECT_THROW(HistoryStore store(folder), SQLiteError);
        const QStringList copies = folderEntries(folder).filter("History-before-v10-");
        ASSERT_EQ(copies.size(), 2) << copies.join(", ").toStdString();
        EXPECT_TRUE(copies.filter("partial").isEmpty());
        EXPECT_EQ(openFile(folder + "/" + copies.at(1))->scalarInt64("PRAGMA user_version"), 1);
    }
}

// As after the user put an older copy back to run an older build, which then added rows.
TEST_F(HistoryStoreOpeningTest, AnOlderCopyOfTheSameVersionIsKeptAndANewOneIsMade)
{
    const QString folder = dataFolder();
    writeFile(folder, versionOneHistory);
    const QString older = folder + "/History-before-v10-2020-01-01T00-00-00Z.sqlite";
    // VACUUM INTO makes a whole version 1 copy with a backup's name, and the row added next makes
    // the live file differ from it.
    openFile(databasePath(folder))->run("VACUUM INTO ?", {older});
    openFile(databasePath(folder))
        ->exec("INSERT INTO observations VALUES (2, 'L', 'a', 'new.txt', 'added', 70, 13.0, "
               "'2025-03-03', 'measured', 'a', 1)");
    const QByteArray olderBytes = fileBytes(older);

    {
        HistoryStore store(folder);
    }
    const QStringList copies = folderEntries(folder).filter("History-before-v10-");
    ASSERT_EQ(copies.size(), 2) << copies.join(", ").toStdString();
    // The older copy is left byte for byte, and a new copy is made holding both observations.
    EXPECT_EQ(fileBytes(older), olderBytes);
    auto newer = openFile(folder + "/" + copies.at(1));
    EXPECT_EQ(newer->scalarInt64("PRAGMA user_version"), 1);
    EXPECT_EQ(count(*newer, "observations"), 2);
}

// A data folder on a file system that refuses rename flags, and on one that refuses hard
// links too, as bindfs, NFS, eCryptfs and many FUSE file systems do.
TEST_F(HistoryStoreOpeningTest, AnOlderHistoryIsCopiedAndMigratedWhereRenameFlagsAreRefused)
{
    for (const bool refusesHardLinks : {false, true}) {
        SCOPED_TRACE(refusesHardLinks ? "no hard links" : "hard links");
        const QString backing = dataFolder(refusesHardLinks ? "backing-nolinks" : "backing");
        ASSERT_TRUE(QDir().mkpath(backing));
        // A passthrough FUSE mount over backing; with the flag set it also refuses hard links.
        PassthroughFuseMount mount(backing, dataFolder("mounted"), refusesHardLinks);
        // When mounting is not possible, the reason given becomes the skip message.
        if (const QString refused = mount.mount(); !refused.isEmpty())
            GTEST_SKIP() << refused.toStdString();
        writeFile(mount.mountPoint, versionOneHistory);

        EXPECT_NO_THROW(HistoryStore store(mount.mountPoint));
        // The result is read from the backing folder beneath the mount: first a backup at version
        // 1, then the database at 10.
        const QStringList entries = folderEntries(backing);
        ASSERT_EQ(entries.size(), 2) << entries.join(", ").toStdString();
        EXPECT_TRUE(entries.at(0).startsWith("History-before-v10-")) << entries.at(0).toStdString();
        EXPECT_EQ(openFile(backing + "/" + entries.at(0))->scalarInt64("PRAGMA user_version"), 1);
        EXPECT_EQ(openFile(databasePath(backing))->scalarInt64("PRAGMA user_version"), 10);
    }
}

TEST_F(HistoryStoreOpeningTest, FailingStatementInATransactionLeavesTheFileAsItWas)
{
    HistoryStore store(dataFolder());
    // The second case ends the transaction early, so the helper's own ROLLBACK fails too:
    // the error that arrives must still be the failing statement's.
    for (const QString ending : {"", "ROLLBACK;"}) {
        // Each attempt starts with /before.csv as the only row.
        const auto attempt = [ending](SQLiteConnection &connection) {
            connection.exec("DELETE FROM exported_files;"
                            "INSERT INTO exported_files (path, exported_at) "
                            "VALUES ('/before.csv', 1)");
            try {
                inImmediateTransaction(connection, [&] {
                    connection.exec("INSERT INTO exported_files (path, exported_at) "
                                    "VALUES ('/a.csv', 2)");
                    connection.exec("DELETE FROM exported_files WHERE path = '/before.csv'");
                    // In the second case, the ROLLBACK ends the transaction before the failing
                    // insert, so the helper's own rollback then has no transaction to end.
                    connection.exec(ending + "INSERT INTO missing VALUES (1)");
                });
            } catch (const SQLiteError &error) {
                // Autocommit off means a transaction is still open.
                const bool isInTransaction = sqlite3_get_autocommit(connection.handle()) == 0;
                return error.message() + " / " +
                       textColumn(connection, "SELECT path FROM exported_files").join(",") +
                       (isInTransaction ? " / still in a transaction" : "");
            }
            return QString("no error");
        };
        // The message is the missing table's, and only /before.csv remains, so the insert and
        // delete were undone; no transaction is left open.
        EXPECT_EQ(store.writer().performAndWait(attempt), "no such table: missing / /before.csv")
            << ending.toStdString();
    }
}

} // namespace
