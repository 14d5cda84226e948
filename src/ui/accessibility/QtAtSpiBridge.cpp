#include "ui/accessibility/QtAtSpiBridge.h"

#include <QAccessible>
#include <QDBusConnection>

namespace tallyro::ui::QtAtSpiBridge {

namespace {

// Where the bridge's answers for every accessible object are, on the connection it names so.
// The bridge owns its answers, and they own the program's guard that stands there for them.
const QLatin1StringView objectsPath("/org/a11y/atspi/accessible");
const QLatin1StringView bridgeConnectionName("a11y");

QObject *bridge()
{
    QObject *object = QDBusConnection(bridgeConnectionName).objectRegisteredAt(objectsPath);
    while (object && !object->inherits("QSpiAccessibleBridge"))
        object = object->parent();
    return object;
}

} // namespace

bool isOn()
{
    return QAccessible::isActive();
}

void turn(bool on)
{
    // The slot Qt's connection to the bus calls when the desktop's status changes.
    QObject *found = bridge();
    if (!found || !QMetaObject::invokeMethod(found, "enabledChanged", Q_ARG(bool, on)))
        qWarning("Qt's accessibility bridge could not be switched %s", on ? "on" : "off");
}

} // namespace tallyro::ui::QtAtSpiBridge
