// Statement bytes and the writer's file handling, checked against exact expected files.
#include "TestFiles.h"

#include "app/StatementRun.h"
#include "app/StatementWriter.h"
#include "app/StorageStatement.h"
#include "history/CancellationError.h"
#include "history/HistoryStore.h"
#include "history/LocationScope.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>


using namespace tallyro;
using namespace tallyro::app;
using namespace tallyro::app::testing;
using history::ChangeAction;
using history::ChangeSource;
using history::FileChange;
using history::LocalDay;
using history::LocationID;
using history::TrackedLocation;

namespace {

// A UTF-8 byte order mark, then the column names, each line ending in CRLF.
const QByteArray header = "\xEF\xBB\xBF"
                          "Date,Observed at,File,Folder,Path,Change in bytes,Action,Location,"
                          "Source,Files\r\n";

const LocalDay march7{2025, 3, 7};

// The one known location; request() registers it, so rows for it show its name and full path.
TrackedLocation projects()
{
    TrackedLocation location;
    location.id = LocationID{QStringLiteral("projects")};
    location.name = QStringLiteral("Projects");
    location.path = QStringLiteral("/Users/quill/Projects");
    return location;
}

// Non-negative deltas become added and negative ones removed; every change is at 13:05:09 UTC on
// march7 in folder Client A.
FileChange change(std::int64_t id, QString name, std::int64_t delta,
                  ChangeSource source = ChangeSource::measured)
{
    FileChange change;
    change.id = id;
    change.locationID = projects().id;
    change.folder = {QStringLiteral("Client A")};
    change.name = std::move(name);
    change.action = delta >= 0 ? ChangeAction::added : ChangeAction::removed;
    change.byteDelta = delta;
    change.observedAt = QDateTime(QDate(2025, 3, 7), QTime(13, 5, 9), Qt::UTC);
    change.day = march7;
    change.source = source;
    return change;
}

// The zone is a fixed +3600 s offset, so 13:05:09 UTC prints as 14:05:09+0100.
StatementRun::Request request(const QString &destination, bool example = false)
{
    StatementRun::Request request;
    request.plan.days = {march7, march7};
    request.destination = destination;
    request.locations = {{projects().id, projects()}};
    request.zone = QTimeZone(3600);
    request.exampleRows = example;
    return request;
}

// Blocks on the future; result() rethrows failures and otherwise returns the rows written, the
// header not counted.
std::int64_t writeLists(const StatementRun::Request &request, std::vector<FileChange> measured,
                        std::vector<FileChange> estimated = {})
{
    auto future = StatementRun::fromLists(request, std::move(measured), std::move(estimated),
                                          std::make_shared<history::CancellationFlag>());
    return future.result();
}

} // namespace

// A leading -, @, =, +, tab or CR gets an apostrophe; a comma, quote, LF or CR wraps the cell in
// quotes with quotes doubled, after the apostrophe is added ("=a,b" becomes "'=a,b" quoted); "="
// mid-text and numbers stay plain.
TEST(StorageStatement, EscapesFormulasAndQuotesOnlyWhereNeeded)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"", ""},
        {"notes.txt", "notes.txt"},
        {"-old.txt", "'-old.txt"},
        {"@home", "'@home"},
        {"=SUM(A1)", "'=SUM(A1)"},
        {"+1", "'+1"},
        {"\tindent", "'\tindent"},
        {"\rcarriage", "\"'\rcarriage\""},
        {"it's", "it's"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"crlf\r\nname", "\"crlf\r\nname\""},
        {"=a,b", "\"'=a,b\""},
        {"mid=dle", "mid=dle"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(StorageStatement::escape(text), expected) << text.toStdString();
    EXPECT_EQ(StorageStatement::escape(std::int64_t{-512}), "-512");
    EXPECT_EQ(StorageStatement::escape(std::int64_t{1234567}), "1234567");
}

TEST(StorageStatement, ObservedAtUsesTheZoneOffset)
{
    // The 700 ms are dropped, not rounded: every expected time ends in :09.
    const QDateTime instant(QDate(2025, 3, 7), QTime(13, 5, 9, 700), Qt::UTC);
    EXPECT_EQ(StorageStatement::observedAtText(instant, QTimeZone(3600)),
              "2025-03-07T14:05:09+0100");
    // UTC is written as Z; other zones as a signed HHMM offset.
    EXPECT_EQ(StorageStatement::observedAtText(instant, QTimeZone::utc()), "2025-03-07T13:05:09Z");
    EXPECT_EQ(StorageStatement::observedAtText(instant, QTimeZone("America/New_York")),
              "2025-03-07T08:05:09-0500");
    // 13:05:09 − 9:30 = 03:35:09, written -0930.
    EXPECT_EQ(StorageStatement::observedAtText(instant, QTimeZone(-(9 * 3600 + 30 * 60))),
              "2025-03-07T03:35:09-0930");
}

TEST(StorageStatement, FileNames)
{
    EXPECT_EQ(StorageStatement::fileName(march7, false), "Tallyro-2025-03-07.csv");
    // The example flag inserts "example-" before the date.
    EXPECT_EQ(StorageStatement::fileName(march7, true), "Tallyro-example-2025-03-07.csv");
}

TEST(StatementRun, EmptyStatementIsTheHeaderAlone)
{
    QTemporaryDir folder;
    const QString destination = folder.filePath("Tallyro-2025-03-07.csv");
    // No rows: the file is the header alone, 0 is returned and no hidden file is left beside it.
    EXPECT_EQ(writeLists(request(destination), {}), 0);
    EXPECT_EQ(contents(destination), header);
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"Tallyro-2025-03-07.csv"});
}

// Measured rows come first, then estimated ones, each in the order given.
TEST(StatementRun, DayWithMeasuredAndEstimatedRows)
{
    QTemporaryDir folder;
    const QString destination = folder.filePath("statement.csv");
    // Its location ID "gone" is not in request.locations, so the row shows "Removed location" and
    // folder and path relative, without a location path before them.
    FileChange removedLocation = change(3, "=cmd|x", -2048);
    removedLocation.locationID = LocationID{"gone"};
    removedLocation.action = ChangeAction::shrank;
    // An estimated roll-up with no name or folder: its File cell becomes "1,234 smaller files",
    // quoted for the comma, Folder and Path are the location path, and Files is fileCount.
    FileChange rollUp = change(-1, "", 9000, ChangeSource::estimated);
    rollUp.fileCount = 1234;
    rollUp.folder = {};
    const std::vector<FileChange> measured{
        change(1, "notes.txt", 512),
        change(2, "report, \"final\"\r\nv2.txt", 77),
        removedLocation,
    };
    EXPECT_EQ(writeLists(request(destination), measured,
                         {change(-2, "-old.txt", 300, ChangeSource::estimated), rollUp}),
              5);
    // Estimated rows leave Observed at empty; the CRLF inside the second name stays inside its
    // quoted cells.
    const QByteArray expected = header
        + "2025-03-07,2025-03-07T14:05:09+0100,notes.txt,/Users/quill/Projects/Client A,"
          "/Users/quill/Projects/Client A/notes.txt,512,Added,Projects,Measured,1\r\n"
          "2025-03-07,2025-03-07T14:05:09+0100,\"report, \"\"final\"\"\r\nv2.txt\","
          "/Users/quill/Projects/Client A,"
          "\"/Users/quill/Projects/Client A/report, \"\"final\"\"\r\nv2.txt\","
          "77,Added,Projects,Measured,1\r\n"
          "2025-03-07,2025-03-07T14:05:09+0100,'=cmd|x,Client A,Client A/=cmd|x,-2048,Shrank,"
          "Removed location,Measured,1\r\n"
          "2025-03-07,,'-old.txt,/Users/quill/Projects/Client A,"
          "/Users/quill/Projects/Client A/-old.txt,300,Added,Projects,Estimated,1\r\n"
          "2025-03-07,,\"1,234 smaller files\",/Users/quill/Projects,/Users/quill/Projects,9000,"
          "Added,Projects,Estimated,1234\r\n";
    EXPECT_EQ(contents(destination), expected);
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"statement.csv"});
}

TEST(StatementRun, ExampleRowsSaySo)
{
    QTemporaryDir folder;
    const QString destination = folder.filePath("example.csv");
    writeLists(request(destination, true), {change(1, "a", 1)},
               {change(-1, "b", 2, ChangeSource::estimated)});
    // Splitting on LF gives the header, two rows and an empty tail after the last CRLF, so each
    // row keeps its CR.
    const QList<QByteArray> lines = contents(destination).split('\n');
    ASSERT_EQ(lines.size(), 4);
    // Example rows replace the Source cell: "Example" for measured, "Example estimate" for
    // estimated.
    EXPECT_TRUE(lines[1].endsWith(",Example,1\r"));
    EXPECT_TRUE(lines[2].endsWith(",Example estimate,1\r"));
}

TEST(StatementRun, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    QTemporaryDir folder;
    const QString destination = folder.filePath("statement.csv");
    ASSERT_TRUE(writeFile(destination, "old content that is longer than the new statement, "
                                       "much longer indeed...."));
    QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner);
    writeLists(request(destination), {});
    // The longer old content is gone entirely, not overwritten in place with a tail left.
    EXPECT_EQ(contents(destination), header);
    // 0x7077 keeps the owner, group and other bits and drops the user bits, which depend on who
    // runs the test.
    EXPECT_EQ(QFile::permissions(destination) & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"statement.csv"});
}

TEST(StatementWriter, WritesTheBufferOnlyPastItsThreshold)
{
    QTemporaryDir folder;
    StatementWriter writer(folder.filePath("statement.csv"));
    const QString temporary = writer.temporary();
    // The hidden file starts with "." plus the destination name and ends in .partial.
    EXPECT_TRUE(QFileInfo(temporary).fileName().startsWith(".statement.csv."));
    EXPECT_TRUE(temporary.endsWith(".partial"));
    EXPECT_EQ(QFileInfo(temporary).size(), 0);
    // One text cell of n characters makes a line of n + 2 bytes.
    const qsizetype room = StatementWriter::flushThreshold - header.size() - 2;
    writer.append({QString(room, u'x')});
    EXPECT_EQ(QFileInfo(temporary).size(), 0) << "exactly at the threshold stays buffered";
    // An empty cell adds a 2-byte line, taking the buffer to flushThreshold + 2, past the
    // threshold, so all of it is written.
    writer.append({QString()});
    EXPECT_EQ(QFileInfo(temporary).size(), StatementWriter::flushThreshold + 2);
    // "y" adds 3 bytes that stay buffered.
    writer.append({QStringLiteral("y")});
    EXPECT_EQ(QFileInfo(temporary).size(), StatementWriter::flushThreshold + 2);
    // Three rows; the header is not a row.
    EXPECT_EQ(writer.rowCount(), 3);
    writer.finish();
    EXPECT_FALSE(QFile::exists(temporary));
    // finish writes the last 3 bytes and moves the file: flushThreshold + 5, and the hidden file
    // is gone.
    EXPECT_EQ(QFileInfo(writer.destination()).size(), StatementWriter::flushThreshold + 5);
}

TEST(StatementWriter, CancelRemovesTheHiddenFileAndLeavesTheDestination)
{
    QTemporaryDir folder;
    const QString destination = folder.filePath("statement.csv");
    ASSERT_TRUE(writeFile(destination, "keep me"));
    StatementWriter writer(destination);
    // 5000 rows of about 50 bytes each pass the threshold, so part is already on disk before
    // cancel.
    for (int row = 0; row < 5000; ++row)
        writer.append({QStringLiteral("a row long enough to pass the threshold a few times")});
    EXPECT_GT(QFileInfo(writer.temporary()).size(), 0);
    // cancel deletes the hidden file and leaves the older destination untouched.
    writer.cancel();
    EXPECT_EQ(contents(destination), "keep me");
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"statement.csv"});
}

TEST(StatementRun, CancelledRunLeavesNoHiddenFile)
{
    QTemporaryDir folder;
    const QString destination = folder.filePath("statement.csv");
    history::CancellationFlag cancellation;
    int seen = 0;
    const auto feed = [&](const history::HistoryStore::ChangeVisitor &visit) {
        for (int row = 0; row < 100000; ++row) {
            // The flag is raised before the 50000th visit, so that visit is the one that throws.
            if (++seen == 50000)
                cancellation.raise();
            visit(change(row, "file.bin", row));
        }
    };
    // The CancellationError leaves write through feed's loop, which is why seen stops at 50000.
    EXPECT_THROW(StatementRun::write(request(destination), feed, cancellation),
                 history::CancellationError);
    EXPECT_EQ(seen, 50000);
    // Empty: neither the hidden file nor a destination is left.
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
}

TEST(StatementRun, StoreRowsComeInDayAndTimeOrderForTheScopedLocation)
{
    QTemporaryDir folder;
    history::HistoryStore store(folder.filePath("data"));
    store.writer()
        .perform([](history::SQLiteConnection &connection) {
            // late.txt is inserted first but is 3600 s after early.txt, so the output order comes
            // from time, not insertion; the "other" row is outside the scope and the 2025-03-08
            // row outside the plan.
            connection.exec(QStringLiteral(
                "INSERT INTO observations (location_id, folder, name, action, delta, "
                "observed_at, local_day, source, contributor, scan_id) VALUES "
                "('projects', 'Client A', 'late.txt', 'grew', 5, 1741356309.0, '2025-03-07', "
                "'measured', '', 1), "
                "('projects', 'Client A', 'early.txt', 'added', 7, 1741352709.0, '2025-03-07', "
                "'measured', '', 1), "
                "('other', 'x', 'elsewhere.txt', 'added', 9, 1741352709.0, '2025-03-07', "
                "'measured', '', 1), "
                "('projects', 'Client A', 'next day.txt', 'added', 1, 1741352709.0, "
                "'2025-03-08', 'measured', '', 1)"));
        })
        .waitForFinished();
    StatementRun::Request scoped = request(folder.filePath("statement.csv"));
    scoped.plan.scope = history::LocationScope::location(projects().id);
    const std::int64_t written =
        StatementRun::fromStore(store, scoped, std::make_shared<history::CancellationFlag>())
            .result();
    // Only the two projects rows of 2025-03-07.
    EXPECT_EQ(written, 2);
    const QList<QByteArray> lines = contents(scoped.destination).split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith("2025-03-07,2025-03-07T14:05:09+0100,early.txt,"));
    // 1741356309 is 3600 s after early.txt's 14:05:09+0100, so 15:05:09+0100.
    EXPECT_TRUE(lines[2].startsWith("2025-03-07,2025-03-07T15:05:09+0100,late.txt,"));
    EXPECT_EQ(folderEntries(folder.path()), (QStringList{"data", "statement.csv"}));
}
