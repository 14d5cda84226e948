#include "FuseShare.h"
#include "InstanceFixture.h"
#include "TakenFuseMount.h"

#include "HistoryClaim.h"
#include "history/HistoryStore.h"
#include "platform/HistoryLock.h"

#include <QFile>
#include <QProcess>

#include <csignal>
#include <optional>

namespace tallyro::shell {
namespace {

// Whether the process's first thread has ended (or the whole process is gone).
bool firstThreadEnded(qint64 processId)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = status.readAll();
    const qsizetype nameEnd = line.lastIndexOf(") ");
    return nameEnd < 0 || line.mid(nameEnd + 2, 1) == "Z";
}

class StuckQuitTest : public InstanceFixture {
protected:
    // Starts a statement onto the share in a child process, which quits as the line asks once
    // the share holds a write of it, and waits until the child has given up the history.
    void quitWhileTheShareHoldsTheStatement(QProcess &quitting, FuseShare &share,
                                            const QByteArray &line = "quit\n")
    {
        share.stopAtNext(FuseShare::Stop::atWrite);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(m_environment);
        quitting.setProcessEnvironment(environment);
        quitting.start(QStringLiteral(TALLYRO_EXPORT_QUIT_CHILD),
                       {path("data"), path("share/statement.csv")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return share.isHolding(); }, 60'000))
            << quitting.readAllStandardError().toStdString();

        quitting.write(line);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return platform::HistoryLock::acquire(path("data")).state()
                       == platform::HistoryLock::State::held;
            },
            60'000));
    }

    // The child ended at once, though the share still holds its write, and left the hidden
    // file there as SIGKILL would.
    static void expectEndedLeavingTheHiddenFile(QProcess &quitting, FuseShare &share)
    {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return firstThreadEnded(quitting.processId()); }, 60'000));
        // Only the thread in the write is left: not even the kernel can end it.
        share.answerAgain();
        EXPECT_TRUE(quitting.waitForFinished());
        const QStringList left = share.names();
        ASSERT_EQ(left.size(), 1) << "the hidden file was removed after all";
        EXPECT_TRUE(left.front().startsWith(QStringLiteral(".statement.csv.")));
    }
};

TEST_F(StuckQuitTest, AQuitLeavingAThreadStuckInTheKernelFreesTheHistoryForTheNextLaunch)
{
    // Made before the mount, so that it ends after it: only the mount's end frees the thread.
    QProcess quitting;
    std::optional<TakenFuseMount> share(std::in_place, path("share"));
    if (const QString refused = share->mount(); !refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(m_environment);
    quitting.setProcessEnvironment(environment);
    quitting.start(QStringLiteral(TALLYRO_STUCK_QUIT_CHILD),
                   {path("data"), path("share/statement.csv")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return share->takenRequests() > 0; }, 60'000))
        << quitting.readAllStandardError().toStdString();

    quitting.write("quit\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstThreadEnded(quitting.processId()); }, 60'000));
    ASSERT_EQ(quitting.state(), QProcess::Running) << "the stuck thread ended with its process";

    const HistoryClaim relaunch = HistoryClaim::make(path("data"), true, m_environment);
    EXPECT_EQ(relaunch.outcome(), HistoryClaim::Outcome::open);
    EXPECT_NE(relaunch.instance(), nullptr);
    history::HistoryStore store(path("data"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The old process's unfinished transaction is gone and the history takes new writes.
    EXPECT_NO_THROW(store.writer().performAndWait([now](history::SQLiteConnection &connection) {
        history::HistoryStore::insertExport(connection, QStringLiteral("relaunched"), now);
    }));
    EXPECT_EQ(store.reader().performAndWait(&history::HistoryStore::exportedFiles),
              (std::vector<history::ExportedFile>{{QStringLiteral("relaunched")},
                                                  {QStringLiteral("committed")}}));

    // Ending the connection ends the stuck request, and with it the old process.
    share.reset();
    EXPECT_TRUE(quitting.waitForFinished());
}

TEST_F(StuckQuitTest, AQuitWhileAShareHoldsTheStatementFreesTheHistoryThenRemovesItsFile)
{
    QProcess quitting;
    FuseShare share(path("share"));
    if (const QString refused = share.mount(); !refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    ASSERT_NO_FATAL_FAILURE(quitWhileTheShareHoldsTheStatement(quitting, share));
    const HistoryClaim relaunch = HistoryClaim::make(path("data"), true, m_environment);
    EXPECT_EQ(relaunch.outcome(), HistoryClaim::Outcome::open);
    EXPECT_NE(relaunch.instance(), nullptr);
    EXPECT_EQ(quitting.state(), QProcess::Running) << "the share still holds its statement";

    // Once the share answers, the old process removes the hidden file and ends.
    share.answerAgain();
    EXPECT_TRUE(quitting.waitForFinished());
    EXPECT_EQ(share.names(), QStringList());
}

TEST_F(StuckQuitTest, SigtermWhileTheQuitWaitsForAStoppedShareEndsItLeavingTheHiddenFile)
{
    QProcess quitting;
    FuseShare share(path("share"));
    if (const QString refused = share.mount(); !refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    ASSERT_NO_FATAL_FAILURE(quitWhileTheShareHoldsTheStatement(quitting, share));

    ASSERT_EQ(::kill(static_cast<pid_t>(quitting.processId()), SIGTERM), 0);
    expectEndedLeavingTheHiddenFile(quitting, share);
}

TEST_F(StuckQuitTest, AQuitAskedForAgainEndsWithoutWaitingForAStoppedShare)
{
    QProcess quitting;
    FuseShare share(path("share"));
    if (const QString refused = share.mount(); !refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    ASSERT_NO_FATAL_FAILURE(quitWhileTheShareHoldsTheStatement(quitting, share, "again\n"));
    expectEndedLeavingTheHiddenFile(quitting, share);
}

} // namespace
} // namespace tallyro::shell
