/*
 * Tests retention and the history's side tables through raw SQL inserts and the store's static
 * helpers. Pruning must remove exactly the dated rows before a cutoff, keeping each location's
 * latest tracked total from before it. Exported statements are kept one row per path and drive
 * place and are listed newest first, 500 at most. Other tests check the cloud-only bytes taken
 * from each location's latest run, and that a checkpoint empties the write-ahead log.
 */
#include "HistoryStoreFixture.h"

#include "history/SQLiteConnection.h"
#include "history/SQLiteStatement.h"

#include <QFileInfo>

using namespace tallyro::history;
using tallyro::platform::DrivePlace;

namespace {

const LocalDay cutoff{2025, 3, 10};

class RetentionTest : public HistoryStoreFixture {
protected:
    // One row dated on each of the days in every dated table.
    void addDatedRows(const QStringList &days)
    {
        for (const QString &day : days) {
            execOnWriter(QString(
                "INSERT INTO observations (location_id, folder, name, action, delta, "
                "observed_at, local_day, source, contributor, scan_id) VALUES "
                "('L', '', 'f', 'added', 1, 0, '%1', 'measured', '', 1);"
                "INSERT INTO daily_totals VALUES ('L', '%1', 1, 0, 1);"
                "INSERT INTO scan_runs (location_id, started_at, finished_at, local_day, "
                "outcome, partial, files_seen, tracked_bytes, unreadable_folders, "
                "cloud_only_bytes) VALUES ('L', 0, 0, '%1', 'check', 0, 0, 0, 0, 0);"
                "INSERT INTO capacity_samples (volume_id, name, mount_path, is_internal, "
                "read_at, local_day, total, free) VALUES ('V', 'D', '/', 1, 0, '%1', 9, 1);"
                "INSERT INTO estimates (location_id, local_day, folder, name, bytes, "
                "file_count, contributor, made_at) VALUES ('L', '%1', '', 'f', 1, 1, '', 0);")
                             .arg(day));
        }
    }

    // Rows as "location day" strings sorted as text, so they compare in a fixed order.
    QStringList trackedRows()
    {
        return onReader([](SQLiteConnection &connection) {
            SQLiteStatement statement = connection.prepare(
                "SELECT location_id || ' ' || local_day FROM tracked_totals ORDER BY 1");
            statement.bind({});
            QStringList rows;
            while (statement.step())
                rows.append(statement.text(0));
            return rows;
        });
    }

    void prune()
    {
        onWriter([](SQLiteConnection &connection) { HistoryStore::prune(connection, cutoff); });
    }
};

TEST_F(RetentionTest, PruneDeletesExactlyTheRowsBeforeTheCutoff)
{
    // Two of the four days fall before the cutoff, so each table keeps two rows.
    addDatedRows({"2024-12-31", "2025-03-09", "2025-03-10", "2025-03-11"});
    execOnWriter("INSERT INTO tracked_totals VALUES "
                 "('A', '2025-03-01', 1), ('A', '2025-03-05', 2), ('A', '2025-03-10', 3), "
                 "('B', '2025-01-01', 4), ('B', '2025-02-01', 5), "
                 "('C', '2025-03-10', 6), ('C', '2025-04-01', 7);"
                 "INSERT INTO locations (id, name, path, scan_path, kind, volume_id, "
                 "volume_name, case_sensitive, added_at) VALUES ('L', '', '', '', 'folder', "
                 "'', '', 0, 0);"
                 "INSERT INTO inventory VALUES ('L', 'f', 1);"
                 "INSERT INTO unreadable_folders VALUES ('L', 'u', 0);"
                 "INSERT INTO exported_files (path, exported_at) VALUES ('/old.csv', 0);");
    prune();

    for (const QString table :
         {"observations", "daily_totals", "scan_runs", "capacity_samples", "estimates"}) {
        EXPECT_EQ(rowCount(table), 2) << table.toStdString();
        EXPECT_EQ(rowCount(table, "local_day < '2025-03-10'"), 0) << table.toStdString();
    }
    // A keeps its later row from before the cutoff and drops the earlier one, and B likewise keeps
    // its newer row. C had none before, so it keeps both.
    const QStringList kept = {"A 2025-03-05", "A 2025-03-10", "B 2025-02-01",
                              "C 2025-03-10", "C 2025-04-01"};
    EXPECT_EQ(trackedRows(), kept);
    // Tables with no local day are left alone.
    for (const QString table : {"locations", "inventory", "unreadable_folders", "exported_files"})
        EXPECT_EQ(rowCount(table), 1) << table.toStdString();

    // A second prune finds nothing more to remove, including the kept older tracked totals.
    prune();
    EXPECT_EQ(trackedRows(), kept);
    EXPECT_EQ(rowCount("observations"), 2);
}

TEST_F(RetentionTest, ExportsWithoutAPlaceKeepOneRowPerPathAndListTheNewest500)
{
    onWriter([](SQLiteConnection &connection) {
        // 501 exports at increasing times, one path each.
        for (int index = 0; index < 501; ++index) {
            HistoryStore::insertExport(connection, QString("/exports/%1.csv").arg(index),
                                       QDateTime::fromSecsSinceEpoch(1000 + index, Qt::UTC));
        }
    });
    // Writing to the same path again moves it to the front.
    store->recordExport("/exports/0.csv", QDateTime::fromSecsSinceEpoch(5000, Qt::UTC))
        .waitForFinished();
    const std::vector<ExportedFile> files = onReader(&HistoryStore::exportedFiles);
    // The list stops at 500 rows although the table holds all 501.
    ASSERT_EQ(files.size(), 500u);
    EXPECT_EQ(files.front().path, "/exports/0.csv");
    EXPECT_EQ(files.at(1).path, "/exports/500.csv");
    // Order is 0, 500, 499, ... 2, so path 1 is the 501st and falls off the list.
    EXPECT_EQ(files.back().path, "/exports/2.csv");
    // Re-exporting path 0 updated its row rather than adding one.
    EXPECT_EQ(rowCount("exported_files"), 501);
}

// Two sticks of one label, mounted in turn at one path, each hold a statement saved there.
TEST_F(RetentionTest, ExportsToOnePathOnTwoDrivesAreBothKept)
{
    const QString path = "/media/u/LABEL/May.csv";
    const DrivePlace onA{"A", "/May.csv"};
    const DrivePlace onB{"B", "/May.csv"};
    const struct {
        std::optional<DrivePlace> onDrive;
        int at;
    } exports[] = {{onA, 1}, {onB, 2}, {onA, 3}, {std::nullopt, 4}, {std::nullopt, 5}};
    for (const auto &each : exports) {
        store->recordExport(path, QDateTime::fromSecsSinceEpoch(each.at, Qt::UTC), each.onDrive)
            .waitForFinished();
    }
    // Saving again on the same drive, or again without a place, moves that one to the front.
    EXPECT_EQ(onReader(&HistoryStore::exportedFiles),
              (std::vector<ExportedFile>{{path}, {path, onA}, {path, onB}}));
}

// A statement saved with its place where one without a place was saved before (a history of
// before places were kept) takes its row, as a path's one row was replaced: the path is left
// out on its own drive alone, no longer on every drive mounted there.
TEST_F(RetentionTest, AnExportWithAPlaceReplacesTheOneWithoutAtItsPath)
{
    const QString path = "/media/u/LABEL/May.csv";
    const DrivePlace onA{"A", "/May.csv"};
    store->recordExport(path, QDateTime::fromSecsSinceEpoch(1, Qt::UTC)).waitForFinished();
    store->recordExport("/elsewhere.csv", QDateTime::fromSecsSinceEpoch(2, Qt::UTC))
        .waitForFinished();
    store->recordExport(path, QDateTime::fromSecsSinceEpoch(3, Qt::UTC), onA).waitForFinished();
    // Two rows, not three: the row with place A took over the placeless one.
    EXPECT_EQ(onReader(&HistoryStore::exportedFiles),
              (std::vector<ExportedFile>{{path, onA}, {"/elsewhere.csv"}}));
}

TEST_F(RetentionTest, ExportsToOnePathOnManyDrivesListTheNewest500)
{
    const QString path = "/media/u/LABEL/May.csv";
    const auto onDrive = [&path](int index) {
        return ExportedFile{path, DrivePlace{QString::number(index), "/May.csv"}};
    };
    onWriter([&](SQLiteConnection &connection) {
        for (int index = 0; index < 501; ++index) {
            HistoryStore::insertExport(connection, path,
                                       QDateTime::fromSecsSinceEpoch(1000 + index, Qt::UTC),
                                       onDrive(index).onDrive);
        }
    });
    const std::vector<ExportedFile> files = onReader(&HistoryStore::exportedFiles);
    ASSERT_EQ(files.size(), 500u);
    // Place 500 is newest. Place 0, the oldest of 501, is past the limit, so place 1 is last.
    EXPECT_EQ(files.front(), onDrive(500));
    EXPECT_EQ(files.back(), onDrive(1));
    EXPECT_EQ(rowCount("exported_files"), 501);
}

TEST_F(RetentionTest, CloudOnlyBytesComeFromEachLocationsLatestRun)
{
    // A's newest run has 0 cloud-only bytes. B's newest row has outcome 'other' and isn't used,
    // which leaves 30 from its baseline.
    execOnWriter("INSERT INTO scan_runs (id, location_id, started_at, finished_at, local_day, "
                 "outcome, partial, files_seen, tracked_bytes, unreadable_folders, "
                 "cloud_only_bytes) VALUES "
                 "(1, 'A', 0, 0, '2025-03-01', 'baseline', 0, 0, 0, 0, 70), "
                 "(2, 'A', 0, 0, '2025-03-02', 'check', 0, 0, 0, 0, 0), "
                 "(3, 'B', 0, 0, '2025-03-02', 'baseline', 0, 0, 0, 0, 30), "
                 "(4, 'B', 0, 0, '2025-03-03', 'other', 0, 0, 0, 0, 99)");
    const std::map<LocationID, std::int64_t> expected = {{LocationID{"A"}, 0},
                                                         {LocationID{"B"}, 30}};
    EXPECT_EQ(onReader(&HistoryStore::cloudOnlyBytes), expected);
}

TEST_F(RetentionTest, CheckpointEmptiesTheWriteAheadLog)
{
    addDatedRows({"2025-03-10"});
    // The write-ahead log beside the database inside the fixture folder.
    const QString log = folder.filePath("Tallyro/History.sqlite-wal");
    // The inserts above leave the log non-empty, so the checkpoint has something to truncate.
    ASSERT_GT(QFileInfo(log).size(), 0);
    onWriter(&HistoryStore::checkpoint);
    EXPECT_EQ(QFileInfo(log).size(), 0);
}

} // namespace
