/*
 * Computes property values straight from Qt's accessible interfaces. `atSpiPropertyValue` strips
 * the common interface prefix and hands the property name to a helper for that interface. A helper
 * gives no value for a name it doesn't know, and an interface the object lacks gives none either,
 * so a caller collecting values simply leaves those properties out.
 */
#include "ui/accessibility/AtSpiPropertyValues.h"

#include "ui/accessibility/AtSpiObjectReference.h"

#include <QAccessible>

namespace tallyro::ui {

namespace {

QVariant referenceTo(QAccessibleInterface *object)
{
    return QVariant::fromValue(atSpiReferenceTo(object));
}

std::optional<QVariant> accessibleProperty(QAccessibleInterface &object, QStringView name)
{
    if (name == u"Name")
        return object.text(QAccessible::Name);
    if (name == u"Description")
        return object.text(QAccessible::Description);
    if (name == u"Parent")
        return referenceTo(object.parent());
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
        // Value objects also get increase and decrease, added only where they are missing so that
        // none is counted twice. An object listing press and increase that also has a value counts
        // three.
        for (const QString &valueAction : {QAccessibleActionInterface::increaseAction(),
                                           QAccessibleActionInterface::decreaseAction()}) {
            if (!names.contains(valueAction))
                names << valueAction;
        }
    }
    return static_cast<int>(names.size());
}

std::optional<QVariant> tableProperty(QAccessibleTableInterface &table, QStringView name)
{
    if (name == u"NRows")
        return table.rowCount();
    if (name == u"NColumns")
        return table.columnCount();
    if (name == u"Caption")
        return referenceTo(table.caption());
    if (name == u"Summary")
        return referenceTo(table.summary());
    if (name == u"NSelectedRows")
        return table.selectedRowCount();
    if (name == u"NSelectedColumns")
        return table.selectedColumnCount();
    return std::nullopt;
}

std::optional<QVariant> valueProperty(QAccessibleValueInterface &value, QStringView name)
{
    // Value properties go out as doubles whatever type Qt holds them in; a value that doesn't
    // convert gives 0.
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
                                           QStringView interfaceName, QStringView name)
{
    // Only interfaces under this prefix are answered, so the bus's own interfaces give no value.
    const QStringView prefix = u"org.a11y.atspi.";
    if (!interfaceName.startsWith(prefix))
        return std::nullopt;
    const QStringView interface = interfaceName.mid(prefix.size());
    if (interface == u"Accessible")
        return accessibleProperty(object, name);
    if (interface == u"Action" && name == u"NActions")
        return actionCount(object);
    if (interface == u"Application" && name == u"ToolkitName")
        return QStringLiteral("Qt");
    // `qVersion` reports the Qt library the program runs with, not the one it was built with.
    if (interface == u"Application" && name == u"Version")
        return QString::fromLatin1(qVersion());
    // Table and Value pass every property name on to their helper, while Text answers only its two
    // counts here, and any other Text property gives none.
    if (interface == u"Table" && object.tableInterface())
        return tableProperty(*object.tableInterface(), name);
    // The interface is checked before it is used, since `textInterface()` is null on an object
    // without text.
    if (interface == u"Text" && object.textInterface() && name == u"CharacterCount")
        return object.textInterface()->characterCount();
    if (interface == u"Text" && object.textInterface() && name == u"CaretOffset")
        return object.textInterface()->cursorPosition();
    if (interface == u"Value" && object.valueInterface())
        return valueProperty(*object.valueInterface(), name);
    return std::nullopt;
}

} // namespace tallyro::ui
