/*
 * Checks how one SingleInstance finds and talks to another over a local socket. The first instance
 * listens and a second one asks it to show, which emits showRequested. The path is derived from
 * the data folder and the fixture's environment, and it does not change with TMPDIR. Only a
 * listener of the same user that answers properly counts as shown. Junk sent to a running instance
 * must neither stop it nor fire extra requests. Calls that need the in-process listener to answer
 * are wrapped in the fixture's whileServing.
 */
#include "InstanceFixture.h"
#include "RawListeners.h"

#include "SingleInstance.h"

#include <QLocalSocket>
#include <QSignalSpy>

#include <iostream>

namespace tallyro::shell {
namespace {

// A uid other than root's, used to own a squatting listener; only a root run can create that case.
constexpr uid_t otherUser = 65534;
using Answer = SingleInstance::Answer;

class SingleInstanceTest : public InstanceFixture {
protected:
    // Dereferences the optional path, so these tests rely on the fixture's environment always
    // yielding one.
    QString socketPath() const { return *SingleInstance::socketPath(path("data"), m_environment); }
};

TEST_F(SingleInstanceTest, ASecondLaunchReachesTheFirstInstance)
{
    SingleInstance first(socketPath());
    ASSERT_TRUE(first.listen());
    QSignalSpy shown(&first, &SingleInstance::showRequested);

    EXPECT_EQ(whileServing([&] { return SingleInstance(socketPath()).askRunningToShow(); }),
              Answer::shown);
    EXPECT_EQ(shown.count(), 1);
    // While the first instance holds the socket, a second one cannot listen on the same path.
    EXPECT_FALSE(SingleInstance(socketPath()).listen());
}

TEST_F(SingleInstanceTest, TheSocketBelongsToTheHistoryInTheUsersPrivateFolder)
{
    const QString socket = socketPath();
    EXPECT_TRUE(socket.startsWith(path("runtime") + QLatin1Char('/')));
    // A different data folder gets a different socket, so separate histories never reach each
    // other's instance.
    EXPECT_NE(*SingleInstance::socketPath(path("other"), m_environment), socket);
    // Every process of the user finds the same socket, whatever its temporary folder.
    for (const char *temporary : {"/tmp", "/var/tmp", "/nonexistent"}) {
        QProcessEnvironment environment = m_environment;
        environment.insert(QStringLiteral("TMPDIR"), QString::fromLatin1(temporary));
        EXPECT_EQ(SingleInstance::socketPath(path("data"), environment), socket) << temporary;
    }
}

TEST_F(SingleInstanceTest, OnlyAnInstanceOfThisUserThatAnswersTakesTheLaunch)
{
    struct Case {
        const char *name;
        bool listens;
        // Null for a listener that never accepts.
        QByteArray answer;
        uid_t user;
    };
    // Every case that listens expects noAnswer and the rest expect noListener, so nothing here
    // yields shown. Even a "shown\n" reply from another user's socket is refused.
    const std::vector<Case> cases = {
        {"nobody listens", false, {}, 0},
        {"a listener that never accepts", true, QByteArray(), 0},
        {"a listener that hangs up", true, QByteArray(""), 0},
        {"a listener that answers junk", true, QByteArray("junk\n"), 0},
        {"another user's listener that claims it showed", true, QByteArray("shown\n"),
         otherUser},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // Making a socket owned by another uid needs root, so without it the case is only reported
        // on stdout.
        if (test.user != 0 && ::geteuid() != 0) {
            std::cout << "skipped without root: " << test.name << '\n';
            continue;
        }
        // Held in an optional scoped to the iteration, so each squatter closes before the next
        // case binds the same path.
        std::optional<RawListener> squatter;
        if (test.listens)
            squatter.emplace(socketPath(), test.answer, test.user);
        EXPECT_EQ(SingleInstance(socketPath()).askRunningToShow(),
                  test.listens ? Answer::noAnswer : Answer::noListener);
    }
}

TEST_F(SingleInstanceTest, JunkOnTheChannelNeitherCrashesNorStallsTheRunningInstance)
{
    SingleInstance running(socketPath());
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    // Covers 64 KiB without a newline, an unknown line, "show" with no newline, NUL bytes, and two
    // show lines followed by 1 KiB of newlines.
    const QList<QByteArray> junk = {QByteArray(64 * 1024, 'x'), QByteArray("hello\n"),
                                    QByteArray("show"), QByteArray("\0\0\0\n", 4),
                                    QByteArray("show\nshow\n") + QByteArray(1024, '\n')};
    const int hungUp = whileServing([&] {
        // A peer that connects and says nothing is held meanwhile.
        QLocalSocket silent;
        silent.connectToServer(socketPath());
        silent.waitForConnected(-1);
        // Counts peers the running instance hung up on. A peer already unconnected after its write
        // counts without waiting for the disconnect.
        int closed = 0;
        for (const QByteArray &bytes : junk) {
            QLocalSocket peer;
            peer.connectToServer(socketPath());
            // A peer that cannot connect is skipped and not counted, so the total below would fall
            // short.
            if (!peer.waitForConnected(-1))
                continue;
            peer.write(bytes);
            peer.waitForBytesWritten(-1);
            if (peer.state() == QLocalSocket::UnconnectedState || peer.waitForDisconnected(-1))
                ++closed;
        }
        return closed;
    });
    // Every junk peer was dropped even though the silent peer stayed connected, so no single peer
    // stalls the server.
    EXPECT_EQ(hungUp, junk.size());
    // Only the last peer's first line was a request.
    EXPECT_EQ(shown.count(), 1);
    // After all the junk, a proper request from a new instance is still answered and adds exactly
    // one signal.
    EXPECT_EQ(whileServing([&] { return SingleInstance(socketPath()).askRunningToShow(); }),
              Answer::shown);
    EXPECT_EQ(shown.count(), 2);
}

} // namespace
} // namespace tallyro::shell
