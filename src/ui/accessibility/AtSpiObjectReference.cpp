/*
 * Builds the "(so)" reference that an answer gives for an object, pairing the bridge connection's
 * unique bus name with the object's path. It streams the reference as one D-Bus structure, service
 * first, then path.
 */
#include "ui/accessibility/AtSpiObjectReference.h"

#include "ui/accessibility/AtSpiBridge.h"
#include "ui/accessibility/AtSpiObjectPaths.h"

#include <QDBusConnection>
#include <QDBusMetaType>

namespace tallyro::ui {

AtSpiObjectReference atSpiReferenceTo(QAccessibleInterface *object)
{
    // The bus carries the reference by the type's own marshalling, known once registered.
    static const QMetaType registered = qDBusRegisterMetaType<AtSpiObjectReference>();
    Q_UNUSED(registered);
    // `baseService` is the connection's unique name, so the reference points at this process's own
    // bridge connection.
    return {QDBusConnection(bridgeConnectionName).baseService(),
            QDBusObjectPath(AtSpiObjectPaths::pathOf(object))};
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
    // Reading mirrors writing, service then path inside one structure, or the fields would be
    // swapped.
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace tallyro::ui
