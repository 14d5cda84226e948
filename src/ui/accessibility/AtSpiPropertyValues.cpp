#include "ui/accessibility/AtSpiPropertyValues.h"

#include "ui/accessibility/AtSpiObjectPaths.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>

namespace tallyro::ui {

// An object of the bus, as the bus's interfaces name one: its service and its path.
struct AtSpiObjectReference {
    QString service;
    QDBusObjectPath path;
};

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

Q_DECLARE_METATYPE(tallyro::ui::AtSpiObjectReference)

namespace tallyro::ui {

namespace {

QVariant referenceTo(QAccessibleInterface *object, const QString &ownService)
{
    static const bool registered = [] {
        qDBusRegisterMetaType<AtSpiObjectReference>();
        return true;
    }();
    Q_UNUSED(registered);
    return QVariant::fromValue(
        AtSpiObjectReference{ownService, QDBusObjectPath(AtSpiObjectPaths::pathOf(object))});
}

std::optional<QVariant> accessibleProperty(QAccessibleInterface &object, QStringView name,
                                           const QString &ownService)
{
    if (name == u"Name")
        return object.text(QAccessible::Name);
    if (name == u"Description")
        return object.text(QAccessible::Description);
    if (name == u"Parent")
        return referenceTo(object.parent(), ownService);
    if (name == u"ChildCount")
        return object.childCount();
    return std::nullopt;
}

// The actions Qt's bridge offers: the object's own, and a value's increase and decrease.
int actionCount(QAccessibleInterface &object)
{
    QStringList names;
    if (QAccessibleActionInterface *actions = object.actionInterface())
        names = actions->actionNames();
    if (object.valueInterface()) {
        for (const QString &valueAction : {QAccessibleActionInterface::increaseAction(),
                                           QAccessibleActionInterface::decreaseAction()}) {
            if (!names.contains(valueAction))
                names << valueAction;
        }
    }
    return static_cast<int>(names.size());
}

std::optional<QVariant> tableProperty(QAccessibleTableInterface &table, QStringView name,
                                      const QString &ownService)
{
    if (name == u"NRows")
        return table.rowCount();
    if (name == u"NColumns")
        return table.columnCount();
    if (name == u"Caption")
        return referenceTo(table.caption(), ownService);
    if (name == u"Summary")
        return referenceTo(table.summary(), ownService);
    if (name == u"NSelectedRows")
        return table.selectedRowCount();
    if (name == u"NSelectedColumns")
        return table.selectedColumnCount();
    return std::nullopt;
}

std::optional<QVariant> valueProperty(QAccessibleValueInterface &value, QStringView name)
{
    if (name == u"MinimumValue")
        return value.minimumValue().toDouble();
    if (name == u"MaximumValue")
        return value.maximumValue().toDouble();
    if (name == u"MinimumIncrement")
        return value.minimumStepSize().toDouble();
    if (name == u"CurrentValue")
        return value.currentValue().toDouble();
    return std::nullopt;
}

} // namespace

std::optional<QVariant> atSpiPropertyValue(QAccessibleInterface &object,
                                           QStringView interfaceName, QStringView name,
                                           const QString &ownService)
{
    const QStringView prefix = u"org.a11y.atspi.";
    if (!interfaceName.startsWith(prefix))
        return std::nullopt;
    const QStringView interface = interfaceName.mid(prefix.size());
    if (interface == u"Accessible")
        return accessibleProperty(object, name, ownService);
    if (interface == u"Action" && name == u"NActions")
        return actionCount(object);
    if (interface == u"Application" && name == u"ToolkitName")
        return QStringLiteral("Qt");
    if (interface == u"Application" && name == u"Version")
        return QString::fromLatin1(qVersion());
    if (interface == u"Table" && object.tableInterface())
        return tableProperty(*object.tableInterface(), name, ownService);
    if (interface == u"Text" && object.textInterface() && name == u"CharacterCount")
        return object.textInterface()->characterCount();
    if (interface == u"Text" && object.textInterface() && name == u"CaretOffset")
        return object.textInterface()->cursorPosition();
    if (interface == u"Value" && object.valueInterface())
        return valueProperty(*object.valueInterface(), name);
    return std::nullopt;
}

} // namespace tallyro::ui
