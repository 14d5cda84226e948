/*
 * Tests that a write killed partway leaves the database whole. A forked child opens the history
 * file, inserts 20,000 padded inventory rows in a single immediate transaction, and writes one
 * byte to a pipe either halfway through the rows or after the commit. It then waits to be killed.
 * The parent reads that byte, kills the child with SIGKILL, and reopens the store to check
 * integrity, the inventory count (all rows or none) and a row committed before the fork.
 */
#include "history/HistoryStore.h"
#include "history/ImmediateTransaction.h"
#include "history/SQLiteConnection.h"
#include "history/SQLiteStatement.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace tallyro::history;

namespace {

// Large enough that SQLite spills uncommitted pages into the write-ahead log before the
// process is killed.
constexpr int rowsInTheWrite = 20'000;

// Where the child is killed: inside the open transaction, or after it has committed.
enum class KillPoint { beforeCommit, afterCommit };

// Runs in the forked child: one multi-row write through the store's transaction rule,
// telling the parent on `ready` when it reaches the kill point, then waiting to be killed.
[[noreturn]] void writeUntilKilled(const QString &folder, KillPoint killPoint, int ready)
{
    // The child leaves only through _exit. Its exit codes 2, 3 and 4 show in the status printed
    // when the parent gets no byte, and _exit skips the atexit handlers the child shares with the
    // test process.
    try {
        auto connection = SQLiteConnection::open(folder + "/History.sqlite", false);
        HistoryStore::setUp(*connection, folder);
        // Tells the parent it has reached the kill point, then sleeps until the signal arrives. If
        // the byte cannot be written, the child exits with 4 and the parent reads end of file.
        const auto signalAndWait = [ready] {
            const char byte = 'k';
            if (write(ready, &byte, 1) != 1)
                _exit(4);
            for (;;)
                pause();
        };
        inImmediateTransaction(*connection, [&] {
            SQLiteStatement insert = connection->prepare(
                "INSERT INTO inventory (location_id, rel_path, size) VALUES ('L', ?, ?)");
            // About 1000 bytes per path, so the 20,000 rows come to more than 20 MB of uncommitted
            // pages.
            const QString padding(1000, QLatin1Char('x'));
            for (int row = 0; row < rowsInTheWrite; ++row) {
                insert.bind({QString::number(row) + padding, row});
                insert.run();
                // Row 10,000 of 20,000, with the transaction still open.
                if (killPoint == KillPoint::beforeCommit && row == rowsInTheWrite / 2)
                    signalAndWait();
            }
        });
        // Reached only after the transaction has returned, so the kill comes after the commit.
        signalAndWait();
    } catch (...) {
        _exit(2);
    }
    _exit(3);
}

class InterruptedWriteTest : public testing::TestWithParam<KillPoint> {};

TEST_P(InterruptedWriteTest, KilledWriterLeavesAllOrNoneOfItsWrite)
{
    QTemporaryDir root;
    const QString folder = root.filePath("Tallyro");
    {
        HistoryStore store(folder);
        store.writer().performAndWait([](SQLiteConnection &connection) {
            connection.exec(
                "INSERT INTO exported_files (path, exported_at) VALUES ('/kept.csv', 1)");
        });
    }
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        writeUntilKilled(folder, GetParam(), pipeEnds[1]);
    }
    // The parent closes its write end, so if the child exits without writing, the read below
    // returns 0 instead of blocking.
    close(pipeEnds[1]);
    char byte = 0;
    const ssize_t received = read(pipeEnds[0], &byte, 1);
    close(pipeEnds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(received, 1) << "the writer ended early with status " << status;
    // The child must have died from the signal, not by exiting on its own.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The killed write had reached the file: the log holds megabytes of its pages.
    EXPECT_GT(QFileInfo(folder + "/History.sqlite-wal").size(), 1'000'000);

    HistoryStore reopened(folder);
    const auto [integrity, inventoryRows, exportRows] =
        reopened.reader().performAndWait([](SQLiteConnection &connection) {
            SQLiteStatement check = connection.prepare("PRAGMA integrity_check");
            check.bind({});
            check.step();
            return std::tuple(check.text(0),
                              connection.scalarInt64("SELECT COUNT(*) FROM inventory"),
                              connection.scalarInt64("SELECT COUNT(*) FROM exported_files"));
        });
    EXPECT_EQ(integrity, "ok");
    // Killed before the commit, none of the rows survive. Killed after it, all 20,000 do.
    EXPECT_EQ(inventoryRows, GetParam() == KillPoint::afterCommit ? rowsInTheWrite : 0);
    EXPECT_EQ(exportRows, 1);
}

// Gives each instance a readable name in place of a numeric suffix.
INSTANTIATE_TEST_SUITE_P(KillPoints, InterruptedWriteTest,
                         testing::Values(KillPoint::beforeCommit, KillPoint::afterCommit),
                         [](const testing::TestParamInfo<KillPoint> &info) {
                             return info.param == KillPoint::beforeCommit ? "BeforeCommit"
                                                                          : "AfterCommit";
                         });

} // namespace
