#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusServiceWatcher;

namespace tallyro::shell {

// Whether a status-notifier host (the tray of most desktops) is on the session bus, followed
// as the tray comes and goes: at login the panel may start after Tallyro. Every question is
// asked without waiting, so a tray that hangs never freezes a window.
class TrayHostWatch final : public QObject {
    Q_OBJECT

public:
    static const QString watcherService;

    explicit TrayHostWatch(QDBusConnection connection = QDBusConnection::sessionBus(),
                           QObject *parent = nullptr);

    bool hostRegistered() const { return m_hostRegistered; }

signals:
    // The tray came or went, or changed its host: ask again what is shown.
    void changed();

private slots:
    void askHost();

private:
    void setHostRegistered(bool registered);

    QDBusConnection m_connection;
    QDBusServiceWatcher *m_watcher = nullptr;
    bool m_hostRegistered = false;
};

} // namespace tallyro::shell
