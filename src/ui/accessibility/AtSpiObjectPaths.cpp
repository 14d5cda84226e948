/*
 * Maps bus object paths to accessible objects and back. `pathOf` builds the names under the common
 * prefix that `objectAt` reads, with "root" for the application and a number for every other
 * object.
 */
#include "ui/accessibility/AtSpiObjectPaths.h"

#include "ui/accessibility/AtSpiBridge.h"

#include <QAccessible>
#include <QCoreApplication>

namespace tallyro::ui::AtSpiObjectPaths {

namespace {

const QLatin1StringView rootName("root");
const QLatin1StringView noObjectPath("/org/a11y/atspi/null");

QString prefix()
{
    return objectsPath + u'/';
}

} // namespace

QAccessibleInterface *objectAt(const QString &path)
{
    const QString below = prefix();
    if (!path.startsWith(below))
        return nullptr;
    const QStringView name = QStringView(path).mid(below.size());
    if (name == rootName)
        return QAccessible::queryAccessibleInterface(qApp);
    bool isNumber = false;
    // A name that isn't a whole unsigned number, such as "12a" or a deeper path, gives no object.
    const QAccessible::Id id = name.toUInt(&isNumber);
    return isNumber ? QAccessible::accessibleInterface(id) : nullptr;
}

QString pathOf(QAccessibleInterface *object)
{
    if (!object || !object->isValid())
        return noObjectPath;
    // Any object in the application role is placed at root rather than at its id.
    if (object->role() == QAccessible::Application)
        return prefix() + rootName;
    return prefix() + QString::number(QAccessible::uniqueId(object));
}

} // namespace tallyro::ui::AtSpiObjectPaths
