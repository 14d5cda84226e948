#include "ui/accessibility/AtSpiBridgeSwitch.h"

#include <utility>

namespace tallyro::ui {

AtSpiBridgeSwitch::AtSpiBridgeSwitch(Bridge bridge)
    : m_bridge(std::move(bridge))
{
}

void AtSpiBridgeSwitch::bridgeChanged(bool on)
{
    if (on && !m_switchable) {
        m_switchable = true;
        m_bridge.readStatus();
        return;
    }
    apply();
}

void AtSpiBridgeSwitch::statusChanged()
{
    // Before, there is nothing to switch; the status is read once there is.
    if (m_switchable)
        m_bridge.readStatus();
}

void AtSpiBridgeSwitch::statusRead(const QVariantMap &properties)
{
    // Either says so, as Qt reads them at start: a screen reader sets both, other clients
    // (magnifiers, test tools) the first.
    m_announced = properties.value(QStringLiteral("IsEnabled")).toBool()
                  || properties.value(QStringLiteral("ScreenReaderEnabled")).toBool();
    apply();
}

void AtSpiBridgeSwitch::apply()
{
    if (m_switchable && m_announced && m_bridge.isOn() != *m_announced)
        m_bridge.turn(*m_announced);
}

} // namespace tallyro::ui
