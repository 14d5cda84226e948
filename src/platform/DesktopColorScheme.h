#pragma once

#include <QObject>

class QDBusVariant;

namespace tallyro::platform {

// Whether the desktop asks applications for dark colours: the color-scheme setting that
// desktops publish through the settings portal, read once and then followed. Without a
// portal there is no preference, and applications draw light. GUI thread only.
class DesktopColorScheme final : public QObject {
    Q_OBJECT
public:
    // The one instance; reads the portal when first asked.
    static DesktopColorScheme &instance();

    bool prefersDark() const { return m_prefersDark; }
    // Takes the portal's value: 1 asks for dark, 0 (no preference) and 2 for light.
    void follow(uint portalValue);

signals:
    void changed();

private:
    DesktopColorScheme();
    void readPortal();

private slots:
    void settingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    bool m_prefersDark = false;
};

} // namespace tallyro::platform
