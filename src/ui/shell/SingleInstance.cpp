#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace tallyro::shell {

namespace {

constexpr int answerMilliseconds = 2000;
const QByteArray showRequest = QByteArrayLiteral("show\n");

} // namespace

QString SingleInstance::serverName(const QString &dataDirectory)
{
    // A short name: socket paths are limited to about a hundred bytes.
    const QByteArray folder =
        QCryptographicHash::hash(dataDirectory.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("tallyro-%1-%2").arg(getuid()).arg(QString::fromLatin1(folder.left(16)));
}

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent), m_serverName(std::move(serverName))
{
}

bool SingleInstance::askRunningToShow() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(answerMilliseconds))
        return false;
    socket.write(showRequest);
    if (!socket.waitForBytesWritten(answerMilliseconds))
        return false;
    // The running instance closes the connection once it has read the request.
    socket.waitForDisconnected(answerMilliseconds);
    return true;
}

bool SingleInstance::listen()
{
    // Listening replaces a socket file of the same name, even one that a running instance
    // answers on: only a name that nobody answers on is taken.
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    if (probe.waitForConnected(answerMilliseconds))
        return false;
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return m_server->listen(m_serverName);
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == showRequest)
                emit showRequested();
            socket->disconnectFromServer();
        });
    }
}

} // namespace tallyro::shell
