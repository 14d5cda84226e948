#pragma once

#include "TrayHostWatch.h"

#include <QDBusConnection>
#include <QObject>
#include <QThread>

#include <atomic>

namespace tallyro::shell {

// The D-Bus face of a tray with its host, as a panel publishes it: it counts the items that
// register with it.
class StatusNotifierWatcherObject final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)

public:
    explicit StatusNotifierWatcherObject(std::atomic<int> &registrations)
        : m_registrations(registrations)
    {
    }

    bool isHostRegistered() const { return true; }

public slots:
    void RegisterStatusNotifierItem(const QString &) { ++m_registrations; }

private:
    std::atomic<int> &m_registrations;
};

// The tray, on a thread of its own: the toolkit asks the tray's properties synchronously,
// which the test's own thread could not answer while it waits.
class FakeStatusNotifierWatcher final : public QThread {
public:
    explicit FakeStatusNotifierWatcher(QString busAddress) : m_address(std::move(busAddress))
    {
        start();
        while (!m_tried)
            QThread::yieldCurrentThread();
    }

    ~FakeStatusNotifierWatcher() override
    {
        quit();
        wait();
    }

    // How many items registered with the tray.
    int registrations() const { return m_registrations; }
    bool claimed() const { return m_claimed; }

protected:
    void run() override
    {
        {
            QDBusConnection bus =
                QDBusConnection::connectToBus(m_address, QStringLiteral("fake-tray"));
            StatusNotifierWatcherObject watcher(m_registrations);
            bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                               QDBusConnection::ExportAllContents);
            m_claimed = bus.registerService(TrayHostWatch::watcherService);
            m_tried = true;
            if (m_claimed) {
                exec();
                bus.unregisterService(TrayHostWatch::watcherService);
            }
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-tray"));
    }

private:
    QString m_address;
    std::atomic<int> m_registrations = 0;
    std::atomic<bool> m_claimed = false;
    std::atomic<bool> m_tried = false;
};

} // namespace tallyro::shell
