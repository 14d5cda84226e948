#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace tallyro::shell {

// One running Tallyro per user and history: the first launch listens on a local socket that
// only its user may reach; a later launch with the same data folder finds it there and asks
// it to show its main window instead of opening the history a second time.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // The socket's name for this user and data folder.
    static QString serverName(const QString &dataDirectory);

    explicit SingleInstance(QString serverName, QObject *parent = nullptr);

    // Asks a running instance to show its main window; false when none answered.
    bool askRunningToShow() const;
    // Starts listening; false when an instance answers on the name already, or the socket
    // could not be made.
    bool listen();

signals:
    void showRequested();

private:
    void acceptConnections();

    QString m_serverName;
    QLocalServer *m_server = nullptr;
};

} // namespace tallyro::shell
