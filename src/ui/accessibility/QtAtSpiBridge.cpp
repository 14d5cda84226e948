#include "ui/accessibility/QtAtSpiBridge.h"

#include "ui/accessibility/AtSpiBridge.h"

#include <QAccessible>
#include <QDBusConnection>

namespace tallyro::ui::QtAtSpiBridge {

namespace {

// The bridge owns its answers for every accessible object, and they own the program's guard
// that stands there for them.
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
