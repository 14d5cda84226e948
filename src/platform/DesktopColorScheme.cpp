#include "platform/DesktopColorScheme.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace tallyro::platform {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// A first reading must not hold up the first window for long.
constexpr int readTimeoutMilliseconds = 250;

constexpr uint prefersDarkValue = 1;

// Read answers with the value wrapped in variants, once or twice depending on the portal.
uint unwrapped(QVariant value)
{
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toUInt();
}

} // namespace

DesktopColorScheme &DesktopColorScheme::instance()
{
    static DesktopColorScheme *scheme = [] {
        auto *made = new DesktopColorScheme; // lives as long as the application
        made->readPortal();
        return made;
    }();
    return *scheme;
}

DesktopColorScheme::DesktopColorScheme() = default;

void DesktopColorScheme::follow(uint portalValue)
{
    const bool prefersDark = portalValue == prefersDarkValue;
    if (prefersDark == m_prefersDark)
        return;
    m_prefersDark = prefersDark;
    emit changed();
}

void DesktopColorScheme::readPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Asked only when it runs: starting a portal could take longer than the window may wait.
    if (!bus.isConnected() || !bus.interface()
        || !bus.interface()->isServiceRegistered(portalService))
        return;
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath,
                                                       settingsInterface, QStringLiteral("Read"));
    read << appearanceGroup << colorSchemeKey;
    const QDBusMessage reply = bus.call(read, QDBus::Block, readTimeoutMilliseconds);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        follow(unwrapped(reply.arguments().constFirst()));
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
                this, SLOT(settingChanged(QString, QString, QDBusVariant)));
}

void DesktopColorScheme::settingChanged(const QString &group, const QString &key,
                                        const QDBusVariant &value)
{
    if (group == appearanceGroup && key == colorSchemeKey)
        follow(unwrapped(value.variant()));
}

} // namespace tallyro::platform
