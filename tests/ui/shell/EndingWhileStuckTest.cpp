/*
 * Runs a child that holds a history's lock and its single-instance socket while its first thread
 * waits on a FUSE share that has stopped answering, then sends it SIGTERM, SIGINT or SIGHUP. Each
 * case requires the lock and the socket to be freed so that a relaunch opens the history. It also
 * requires the child to end by the signal itself. With a taken request the child must still be
 * running after that, and it ends only once the share is torn down.
 */
#include "../../checking/HungFuseMount.h"
#include "InstanceFixture.h"
#include "TakenFuseMount.h"

#include "HistoryClaim.h"
#include "SingleInstance.h"
#include "platform/HistoryLock.h"

#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>

namespace tallyro::shell {
namespace {

// How the share the child's first thread waits on stopped answering.
enum class Stop {
    // Its daemon never reads a request: the call ends with the process.
    unread,
    // Its daemon took the request: not even SIGKILL ends the call, nor the process, until the
    // share answers.
    taken,
};

class EndingWhileStuckTest : public InstanceFixture,
                             public ::testing::WithParamInterface<std::tuple<int, Stop>> {};

TEST_P(EndingWhileStuckTest, ARequestToEndFreesTheHistoryAndItsSocketThenEnds)
{
    const auto [signal, stop] = GetParam();
    // Made before the share, so that it ends after it: only the share's end frees a taken call.
    QProcess ending;
    // Only the optional that matches this case's Stop is emplaced; a non-empty string from mount()
    // gives the reason the share could not be made, and the case is then skipped.
    std::optional<checking::HungFuseMount> unread;
    std::optional<TakenFuseMount> taken;
    const QString refused = stop == Stop::unread ? unread.emplace(path("share")).mount()
                                                 : taken.emplace(path("share")).mount();
    if (!refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The fixture's runtime folder is passed on, so the child's socket path is the same one
    // computed below.
    environment.insert(m_environment);
    ending.setProcessEnvironment(environment);
    ending.start(QStringLiteral(TALLYRO_STUCK_WINDOW_CHILD),
                 {path("data"), path("share/folder")});
    // Waits up to 60 s for the child's first output; if none comes, its stderr is shown.
    ASSERT_TRUE(ending.waitForReadyRead(60'000)) << ending.readAllStandardError().toStdString();
    ASSERT_EQ(ending.readLine(), "waiting\n");
    if (taken) {
        // A taken share must already hold the child's request before the signal, or this case
        // would only test an unread call.
        ASSERT_TRUE(QTest::qWaitFor([&] { return taken->takenRequests() > 0; }, 60'000));
    }
    ASSERT_EQ(platform::HistoryLock::acquire(path("data")).state(),
              platform::HistoryLock::State::heldElsewhere);
    const std::optional<QString> socket =
        SingleInstance::socketPath(QFileInfo(path("data")).canonicalFilePath(), m_environment);
    ASSERT_TRUE(socket && QFileInfo::exists(*socket));

    ASSERT_EQ(::kill(static_cast<pid_t>(ending.processId()), signal), 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return platform::HistoryLock::acquire(path("data")).state()
                   == platform::HistoryLock::State::held;
        },
        60'000));
    EXPECT_FALSE(QFileInfo::exists(*socket)) << "a next launch would find the old socket";
    const HistoryClaim relaunch = HistoryClaim::make(path("data"), true, m_environment);
    EXPECT_EQ(relaunch.outcome(), HistoryClaim::Outcome::open);
    EXPECT_NE(relaunch.instance(), nullptr);

    // For a taken share the child must outlive the signal; destroying the share is what lets its
    // call, and so the child, end.
    if (taken) {
        EXPECT_EQ(ending.state(), QProcess::Running) << "the taken call ended after all";
        taken.reset();
    }
    // CrashExit, with the signal as the exit code, shows that the signal's default action ended
    // the child rather than a normal exit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ending.state() == QProcess::NotRunning; }, 60'000));
    EXPECT_EQ(ending.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(ending.exitCode(), signal) << "ended otherwise than the signal's own action";
}

// Names each case by the signal's abbreviation and the stop; for example, SIGTERM with Stop::taken
// gives TERMTaken.
std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Stop>> &info)
{
    const auto [signal, stop] = info.param;
    return std::string(sigabbrev_np(signal)) + (stop == Stop::unread ? "Unread" : "Taken");
}

// Three signals times two stops give six cases.
INSTANTIATE_TEST_SUITE_P(RequestsToEnd, EndingWhileStuckTest,
                         ::testing::Combine(::testing::Values(SIGTERM, SIGINT, SIGHUP),
                                            ::testing::Values(Stop::unread, Stop::taken)),
                         caseName);

} // namespace
} // namespace tallyro::shell
