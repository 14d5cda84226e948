#include "ui/accessibility/AtSpiStatusWatcher.h"

#include "ui/accessibility/QtAtSpiBridge.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tallyro::ui {

namespace {

const QString statusService = QStringLiteral("org.a11y.Bus");
const QString statusPath = QStringLiteral("/org/a11y/bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// Has Qt connect its bridge to the accessibility bus whatever the desktop says at start.
constexpr char alwaysOnVariable[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";

} // namespace

void AtSpiStatusWatcher::start()
{
    static const bool started = [] {
        if (qEnvironmentVariableIsSet(alwaysOnVariable))
            return false;
        // Qt reads it once, when its bridge first learns of the bus; the watcher takes it out
        // again once the bridge went on, so that programs started from here don't inherit it.
        qputenv(alwaysOnVariable, "1");
        new AtSpiStatusWatcher; // Lives as long as the application.
        return true;
    }();
    Q_UNUSED(started);
}

AtSpiStatusWatcher::AtSpiStatusWatcher()
    : QObject(qApp)
    , m_switch({.isOn = QtAtSpiBridge::isOn,
                .turn = QtAtSpiBridge::turn,
                .readStatus = [this] { readStatus(); }})
{
    QAccessible::installActivationObserver(this);
    QDBusConnection::sessionBus().connect(statusService, statusPath, propertiesInterface,
                                          QStringLiteral("PropertiesChanged"), this,
                                          SLOT(propertiesChanged(QString)));
}

AtSpiStatusWatcher::~AtSpiStatusWatcher()
{
    QAccessible::removeActivationObserver(this);
}

void AtSpiStatusWatcher::accessibilityActiveChanged(bool active)
{
    // Qt tells this before its bridge has made its answers on the bus.
    QMetaObject::invokeMethod(this, [this, active] { bridgeChanged(active); },
                              Qt::QueuedConnection);
}

void AtSpiStatusWatcher::bridgeChanged(bool on)
{
    if (on)
        qunsetenv(alwaysOnVariable);
    m_switch.bridgeChanged(on);
}

void AtSpiStatusWatcher::propertiesChanged(const QString &interfaceName)
{
    if (interfaceName == statusInterface)
        m_switch.statusChanged();
}

void AtSpiStatusWatcher::readStatus()
{
    QDBusMessage request = QDBusMessage::createMethodCall(statusService, statusPath,
                                                          propertiesInterface,
                                                          QStringLiteral("GetAll"));
    request << statusInterface;
    auto *reply = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(request), this);
    connect(reply, &QDBusPendingCallWatcher::finished, this, &AtSpiStatusWatcher::takeStatus);
}

void AtSpiStatusWatcher::takeStatus(QDBusPendingCallWatcher *reply)
{
    reply->deleteLater();
    const QDBusPendingReply<QVariantMap> status = *reply;
    if (status.isError()) {
        qWarning("The desktop's accessibility status could not be read: %s",
                 qPrintable(status.error().message()));
        return;
    }
    m_switch.statusRead(status.value());
}

} // namespace tallyro::ui
