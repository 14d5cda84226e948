/*
 * Subscribes to logind's PrepareForSleep on the system bus at construction and turns only its
 * false value into woke; the signal sent before sleeping is dropped.
 */
#include "platform/SleepWatcher.h"

#include <QDBusConnection>

namespace tallyro::platform {

SleepWatcher::SleepWatcher(QObject *parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    bus.connect(QStringLiteral("org.freedesktop.login1"),
                QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"),
                QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
}

void SleepWatcher::prepareForSleep(bool goingToSleep)
{
    if (!goingToSleep)
        emit woke();
}

} // namespace tallyro::platform
