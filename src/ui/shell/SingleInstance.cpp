#include "SingleInstance.h"

#include "platform/PeerCredentials.h"
#include "platform/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace tallyro::shell {

namespace {

// Bounds every wait of both ends: a peer that says nothing is dropped after this.
constexpr int answerMilliseconds = 2000;
// More connections at once than a person can make by launching; the rest are refused.
constexpr qsizetype maximumConnections = 8;
const QByteArray showRequest = QByteArrayLiteral("show\n");
const QByteArray shownAnswer = QByteArrayLiteral("shown\n");
// The longest line either end reads.
constexpr qint64 maximumLine = 16;

void drop(QLocalSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}

} // namespace

std::optional<QString> SingleInstance::socketPath(const QString &realDataFolder,
                                                  const QProcessEnvironment &environment)
{
    const std::optional<QString> folder = platform::privateRuntimeFolder(environment);
    if (!folder)
        return std::nullopt;
    // A short name: socket paths are limited to about a hundred bytes.
    const QByteArray history =
        QCryptographicHash::hash(realDataFolder.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(*folder).filePath(QStringLiteral("tallyro-%1")
                                      .arg(QString::fromLatin1(history.left(16))));
}

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent), m_socketPath(std::move(socketPath))
{
}

SingleInstance::Answer SingleInstance::askRunningToShow() const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(answerMilliseconds))
        return Answer::noListener;
    if (!platform::peerIsThisUser(int(socket.socketDescriptor())))
        return Answer::noAnswer;
    socket.write(showRequest);
    if (!socket.waitForBytesWritten(answerMilliseconds))
        return Answer::noAnswer;
    while (!socket.canReadLine() && socket.bytesAvailable() < maximumLine) {
        if (!socket.waitForReadyRead(answerMilliseconds))
            return Answer::noAnswer;
    }
    return socket.readLine(maximumLine + 1) == shownAnswer ? Answer::shown : Answer::noAnswer;
}

bool SingleInstance::listen()
{
    // Listening replaces a socket file of the same name, even one that a running instance
    // answers on: only a name that nobody answers on is taken.
    QLocalSocket probe;
    probe.connectToServer(m_socketPath);
    if (probe.waitForConnected(answerMilliseconds))
        return false;
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return m_server->listen(m_socketPath);
}

void SingleInstance::removeSocketFile() const
{
    ::unlink(QFile::encodeName(m_socketPath).constData());
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!platform::peerIsThisUser(int(socket->socketDescriptor()))
            || m_server->findChildren<QLocalSocket *>().size() > maximumConnections) {
            drop(socket);
            continue;
        }
        socket->setReadBufferSize(maximumLine);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        QTimer::singleShot(answerMilliseconds, socket, [socket] { drop(socket); });
    }
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        // A line longer than any request is junk.
        if (socket->bytesAvailable() >= maximumLine)
            drop(socket);
        return;
    }
    if (socket->readLine(maximumLine + 1) != showRequest) {
        drop(socket);
        return;
    }
    emit showRequested();
    socket->write(shownAnswer);
    socket->disconnectFromServer();
}

} // namespace tallyro::shell
