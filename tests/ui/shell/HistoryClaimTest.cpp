/*
 * Tests how HistoryClaim::make chooses between opening a history, handing it over to a running
 * instance and refusing, with the data folder reached through a symbolic link. The fixture's
 * socket path comes from the folder's canonical path, so a claim made through the link must find
 * the same rendezvous. The cases cover an instance that answers, a silent listener, a holder whose
 * first thread has ended, squatters on a free history, and a second real process with another
 * TMPDIR.
 */
#include "InstanceFixture.h"
#include "RawListeners.h"

#include "HistoryClaim.h"
#include "history/HistoryStore.h"
#include "ui/foundation/IsolatedText.h"

#include <QProcess>
#include <QSignalSpy>

#include <csignal>
#include <iostream>
#include <thread>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallyro::shell {
namespace {

using Outcome = HistoryClaim::Outcome;
using platform::HistoryLock;

class HistoryClaimTest : public InstanceFixture {
protected:
    void SetUp() override
    {
        InstanceFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(path("data")));
        // link points at data, so the tests can claim through a name other than the canonical one.
        ASSERT_TRUE(QFile::link(path("data"), path("link")));
    }

    QString socketPath() const
    {
        return *SingleInstance::socketPath(QDir(path("data")).canonicalPath(), m_environment);
    }

    Outcome claimAside(const QString &folder)
    {
        // The claim runs on another thread while this thread's event loop keeps serving, so a
        // SingleInstance listening here can answer the hand-over.
        return whileServing(
            [&] { return HistoryClaim::make(folder, true, m_environment).outcome(); });
    }

    bool historyWasOpened() const
    {
        // The history store's database file appears in data once a process has opened the history.
        return QFile::exists(
            QDir(path("data")).filePath(history::HistoryStore::databaseFileName()));
    }
};

TEST_F(HistoryClaimTest, ALaunchOnAHistoryInUseHandsOverThroughAnyNameOfItsFolder)
{
    const HistoryLock held = HistoryLock::acquire(path("data"));
    ASSERT_EQ(held.state(), HistoryLock::State::held);
    SingleInstance running(socketPath());
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    // The hand-over makes the running instance emit showRequested exactly once.
    EXPECT_EQ(claimAside(path("link")), Outcome::handedOver);
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(HistoryClaimTest, AHistoryInUseWhoseProcessDoesNotAnswerIsNeverOpenedTwice)
{
    const HistoryLock held = HistoryLock::acquire(path("data"));
    const RawListener silent(socketPath());
    // Called directly, because the listener never answers and there is nothing for an event loop
    // here to serve.
    const HistoryClaim claim = HistoryClaim::make(path("link"), true, m_environment);
    EXPECT_EQ(claim.outcome(), Outcome::refused);
    EXPECT_TRUE(claim.refusalDetail().contains(QDir(path("data")).canonicalPath()));
}

TEST_F(HistoryClaimTest, AHistoryHeldByAnEndingProcessSaysSoAndItEndsOnceTheShareAnswers)
{
    // As a process killed while a thread of it is inside a call a stopped share took: its
    // first thread has ended, the other keeps the lock.
    const pid_t ending = ::fork();
    ASSERT_GE(ending, 0);
    // The child takes the lock, starts a thread that pauses forever, then ends only its own thread
    // with the raw exit system call, so the process lives on and keeps the lock.
    if (ending == 0) {
        const HistoryLock held = HistoryLock::acquire(path("data"));
        std::thread([] {
            for (;;)
                ::pause();
        }).detach();
        ::syscall(SYS_exit, 0);
    }
    // Reads the child's /proc stat line; the state field after the command name's closing
    // parenthesis reads Z once the first thread has ended.
    const auto firstThreadEnded = [ending] {
        QFile status(QStringLiteral("/proc/%1/stat").arg(ending));
        return status.open(QIODevice::ReadOnly) && status.readAll().contains(") Z ");
    };
    ASSERT_TRUE(QTest::qWaitFor(firstThreadEnded, 60'000));

    // Claimed while the child still holds the lock; the child is killed and reaped before any
    // assertion, so it cannot outlive a failing test.
    const HistoryClaim claim = HistoryClaim::make(path("link"), true, m_environment);
    ::kill(ending, SIGKILL);
    ::waitpid(ending, nullptr, 0);
    EXPECT_EQ(claim.outcome(), Outcome::refused);
    // The heading says what the detail says.
    EXPECT_EQ(claim.refusalText(),
              QStringLiteral("A Tallyro process that was ended still holds this history."));
    EXPECT_EQ(claim.refusalDetail(),
              QStringLiteral("The Tallyro process that used the data folder \u201c%1\u201d was "
                             "ended, but it is still waiting for a drive or share that stopped "
                             "answering. It ends once that answers; then open Tallyro again.")
                  .arg(ui::isolatedPath(QDir(path("data")).canonicalPath())));
}

TEST_F(HistoryClaimTest, AFreeHistoryOpensWhateverSquatsOnTheRendezvous)
{
    struct Case {
        const char *name;
        QByteArray answer;
        uid_t user;
    };
    for (const Case &test : {Case{"a listener that never answers", QByteArray(), 0},
                             Case{"another user's listener", QByteArray("shown\n"), 65534}}) {
        SCOPED_TRACE(test.name);
        // A listener owned by another user needs root to create, so without root that case is
        // skipped with a note on stdout.
        if (test.user != 0 && ::geteuid() != 0) {
            std::cout << "skipped without root: " << test.name << '\n';
            continue;
        }
        const RawListener squatter(socketPath(), test.answer, test.user);
        // The claim lives until the end of the iteration, so the lock it took is still held when
        // checked below.
        const HistoryClaim claim = HistoryClaim::make(path("link"), true, m_environment);
        EXPECT_EQ(claim.outcome(), Outcome::open);
        // It holds the history now.
        EXPECT_EQ(HistoryLock::acquire(path("data")).state(), HistoryLock::State::heldElsewhere);
    }
}

TEST_F(HistoryClaimTest, ASecondProcessThroughALinkWithAnotherTmpdirHandsOverAndRecordsNothing)
{
    const HistoryLock held = HistoryLock::acquire(path("data"));
    SingleInstance running(socketPath());
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    ASSERT_TRUE(QDir().mkpath(path("home")));
    ASSERT_TRUE(QDir().mkpath(path("other-tmp")));
    // The child gets only the fixture's runtime folder, plus PATH, an offscreen display, home
    // folders under the temporary root and a TMPDIR of its own.
    QProcessEnvironment environment = m_environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), path("home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("home/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path("home/.local/share"));
    environment.insert(QStringLiteral("TMPDIR"), path("other-tmp"));
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(TALLYRO_EXECUTABLE),
                 {QStringLiteral("-TallyroDataDirectory"), path("link")});
    ASSERT_TRUE(second.waitForStarted(-1));
    // qWaitFor keeps this thread's event loop running, so running can answer the child's hand-over
    // during the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 60'000));

    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(shown.count(), 1);
    // A clean exit, one show request and no database together mean the second process handed over
    // without opening the history.
    EXPECT_FALSE(historyWasOpened());
}

} // namespace
} // namespace tallyro::shell
