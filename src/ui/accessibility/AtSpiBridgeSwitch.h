#pragma once

#include <QVariantMap>

#include <functional>
#include <optional>

namespace tallyro::ui {

// Keeps Qt's bridge to the accessibility bus on while the desktop says assistive technology
// runs, and off while it says none does. Qt 6.4 asks the desktop once, at start: a screen
// reader started later hears nothing of the program, and one that stopped leaves the program
// telling the bus of every change for nobody.
//
// The bridge can be switched once Qt has made its answers on the bus, which it does the first
// time the bridge goes on; the desktop's status is read then, and again whenever it changes.
class AtSpiBridgeSwitch
{
public:
    struct Bridge {
        std::function<bool()> isOn;
        std::function<void(bool on)> turn;
        // Asks for the desktop's status, answered later through statusRead().
        std::function<void()> readStatus;
    };

    explicit AtSpiBridgeSwitch(Bridge bridge);

    // Qt's bridge went on or off, by Qt's doing or by this switch.
    void bridgeChanged(bool on);
    // The desktop says its status changed.
    void statusChanged();
    // The properties of the desktop's status (org.a11y.Status), read whole.
    void statusRead(const QVariantMap &properties);

private:
    void apply();

    Bridge m_bridge;
    bool m_switchable = false;
    // Whether the desktop says assistive technology runs, once read.
    std::optional<bool> m_announced;
};

} // namespace tallyro::ui
