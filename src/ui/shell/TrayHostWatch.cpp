/*
 * Follows whether a status-notifier host is registered by reading the watcher's
 * IsStatusNotifierHostRegistered property over D-Bus without blocking. The question is asked on
 * construction, whenever the watcher service changes owner, and on the watcher's host registered
 * and unregistered signals. Each answer stores the result and emits changed, which is how a tray
 * user such as TrayItem learns to look again.
 */
#include "TrayHostWatch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace tallyro::shell {

namespace {

const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

const QString TrayHostWatch::watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

TrayHostWatch::TrayHostWatch(QDBusConnection connection, QObject *parent)
    : QObject(parent), m_connection(std::move(connection))
{
    m_watcher = new QDBusServiceWatcher(watcherService, m_connection,
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
    // Covers the watcher appearing, going away or being replaced by another process.
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &TrayHostWatch::askHost);
    // A watcher may be there before its host, which then announces itself.
    for (const char *signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        m_connection.connect(watcherService, watcherPath, watcherService,
                             QString::fromLatin1(signal), this, SLOT(askHost()));
    // The watcher and its host may already be on the bus, and no signal would tell of them.
    askHost();
}

void TrayHostWatch::askHost()
{
    QDBusMessage question = QDBusMessage::createMethodCall(
        watcherService, watcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    question << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    // asyncCall returns at once; the pending-call watcher is a child of this object, so it is
    // freed with it if no answer ever arrives.
    auto *answer = new QDBusPendingCallWatcher(m_connection.asyncCall(question), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *call) {
                const QDBusPendingReply<QDBusVariant> reply = *call;
                // deleteLater because the call watcher is still inside its own finished signal.
                call->deleteLater();
                // An error reply, for example when no watcher is on the bus, counts as no host.
                setHostRegistered(!reply.isError() && reply.value().variant().toBool());
            });
}

void TrayHostWatch::setHostRegistered(bool registered)
{
    m_hostRegistered = registered;
    // Emitted on every answer: a host that left and came back between two answers still
    // needs the item registered again.
    emit changed();
}

} // namespace tallyro::shell
