#pragma once

#include "ui/accessibility/AtSpiBridgeSwitch.h"

#include <QAccessible>
#include <QObject>

class QDBusPendingCallWatcher;

namespace tallyro::ui {

// Follows the desktop's word on assistive technology (org.a11y.Status on the session bus) all
// session long and switches Qt's bridge to the accessibility bus by it, so that a screen
// reader started after the program hears it and one that stopped costs it nothing.
//
// Qt 6.4 connects its bridge to the bus only where the desktop's word was yes at start; here
// it is told to connect whatever the word, and the bridge is switched off again until a
// reader comes. Where the person's environment keeps the bridge on
// (QT_LINUX_ACCESSIBILITY_ALWAYS_ON), it stays on and nothing is watched.
class AtSpiStatusWatcher final : public QObject, private QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    // Watches from now on. Call before anything asks Qt's accessibility whether it is active,
    // which makes Qt's bridge. Safe to call any number of times.
    static void start();

    ~AtSpiStatusWatcher() override;

private:
    AtSpiStatusWatcher();

    void accessibilityActiveChanged(bool active) override;
    void bridgeChanged(bool on);
    void readStatus();
    void takeStatus(QDBusPendingCallWatcher *reply);

private Q_SLOTS:
    void propertiesChanged(const QString &interfaceName);

private:
    AtSpiBridgeSwitch m_switch;
};

} // namespace tallyro::ui
