#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace tallyro::shell {

// A session bus of the test's own, from `dbus-daemon --session`, made this process's session
// bus. It must start before anything in the process touches the session bus.
class PrivateSessionBus {
public:
    PrivateSessionBus()
        : m_savedAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        while (m_daemon.state() != QProcess::NotRunning && !m_daemon.canReadLine())
            m_daemon.waitForReadyRead(-1);
        m_address = m_daemon.readLine().trimmed();
        if (!m_address.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
    }

    ~PrivateSessionBus()
    {
        if (m_savedAddress.isNull())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_savedAddress);
        m_daemon.kill();
        m_daemon.waitForFinished(-1);
    }

    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // Empty when dbus-daemon is missing or did not start.
    QString address() const { return QString::fromUtf8(m_address); }

private:
    QByteArray m_savedAddress;
    QProcess m_daemon;
    QByteArray m_address;
};

} // namespace tallyro::shell
