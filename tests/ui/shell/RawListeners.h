#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tallyro::shell {

// Local sockets squatting on a rendezvous, made without Qt so that they behave exactly as
// told: one that never accepts, one that answers every connection with fixed bytes, and
// one that listens as another user.
class RawListener {
public:
    // Listens at path; as otherUser (by a forked child that gives up root first) when set.
    explicit RawListener(const QString &path, QByteArray answer = {}, uid_t otherUser = 0)
        : m_path(QFile::encodeName(path))
    {
        if (otherUser != 0) {
            listenAsOtherUser(otherUser, answer);
            return;
        }
        m_socket = bound();
        ::listen(m_socket, 8);
        if (!answer.isNull())
            m_answering = std::thread([this, answer] { answerAll(m_socket, answer); });
    }

    ~RawListener()
    {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
        if (m_answering.joinable())
            m_answering.join();
        if (m_socket >= 0)
            ::close(m_socket);
        ::unlink(m_path.constData());
    }

    RawListener(const RawListener &) = delete;
    RawListener &operator=(const RawListener &) = delete;

private:
    int bound() const
    {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, m_path.constData(), sizeof address.sun_path - 1);
        ::unlink(m_path.constData());
        EXPECT_EQ(::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        return socket;
    }

    static void answerAll(int socket, const QByteArray &answer)
    {
        for (;;) {
            const int connection = ::accept(socket, nullptr, nullptr);
            if (connection < 0)
                return;
            [[maybe_unused]] const ssize_t written =
                ::write(connection, answer.constData(), size_t(answer.size()));
            ::close(connection);
        }
    }

    // The kernel takes the listener's user from the moment it starts listening.
    void listenAsOtherUser(uid_t user, const QByteArray &answer)
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const int socket = bound();
        m_child = ::fork();
        if (m_child == 0) {
            if (::setgid(user) != 0 || ::setuid(user) != 0 || ::listen(socket, 8) != 0)
                ::_exit(1);
            [[maybe_unused]] const ssize_t written = ::write(ready[1], "!", 1);
            answerAll(socket, answer);
            ::_exit(0);
        }
        ::close(socket);
        ::close(ready[1]);
        char signal = 0;
        EXPECT_EQ(::read(ready[0], &signal, 1), 1) << "the other user's listener did not start";
        ::close(ready[0]);
    }

    QByteArray m_path;
    int m_socket = -1;
    pid_t m_child = -1;
    std::thread m_answering;
};

} // namespace tallyro::shell
