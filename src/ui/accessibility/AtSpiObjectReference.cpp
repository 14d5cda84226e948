#include "ui/accessibility/AtSpiObjectReference.h"

#include "ui/accessibility/AtSpiBridge.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMetaType>

namespace tallyro::ui {

namespace {

// The path the bus gives an answer that names no object.
const QLatin1StringView noObjectPath("/org/a11y/atspi/null");

QString pathOf(QAccessibleInterface *object)
{
    if (!object || !object->isValid())
        return noObjectPath;
    if (object->role() == QAccessible::Application)
        return objectsPath + QLatin1String("/root");
    return objectsPath + u'/' + QString::number(QAccessible::uniqueId(object));
}

} // namespace

AtSpiObjectReference atSpiReferenceTo(QAccessibleInterface *object)
{
    // The bus carries the reference by the type's own marshalling, known once registered.
    static const QMetaType registered = qDBusRegisterMetaType<AtSpiObjectReference>();
    Q_UNUSED(registered);
    return {QDBusConnection(bridgeConnectionName).baseService(), QDBusObjectPath(pathOf(object))};
}

QDBusArgument &operator<<(QDBusArgument &argument, const AtSpiObjectReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, AtSpiObjectReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace tallyro::ui
