#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

class QLocalServer;
class QLocalSocket;

namespace tallyro::shell {

// The rendezvous of one user's Tallyro on one history: the process that has the history open
// listens on a local socket in the user's private runtime folder; a later launch finds it
// there and asks it to show its main window. Both ends check that the other runs as the
// same user, and the listening end reads at most one short line per connection, so a stray
// or hostile peer can neither stop nor stall the program.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // The socket's path for the history in realDataFolder (links already resolved); none
    // when the user has no private runtime folder.
    static std::optional<QString>
    socketPath(const QString &realDataFolder,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

    enum class Answer {
        // An instance of this user showed its main window.
        shown,
        // Nothing listens on the socket.
        noListener,
        // Something listens there but is not such an instance, or did not answer in time.
        noAnswer,
    };

    explicit SingleInstance(QString socketPath, QObject *parent = nullptr);

    // Asks the running instance to show its main window.
    Answer askRunningToShow() const;
    // Starts listening; false when an instance answers on the path already, or the socket
    // could not be made.
    bool listen();
    // Takes the socket's file away, so that no later launch finds this instance, and leaves
    // the server as it is: safe from any thread while this object lives.
    void removeSocketFile() const;

signals:
    void showRequested();

private:
    void acceptConnections();
    void readRequest(QLocalSocket *socket);

    QString m_socketPath;
    QLocalServer *m_server = nullptr;
};

} // namespace tallyro::shell
