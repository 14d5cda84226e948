/*
 * Decides which AT-SPI interface names an object announces, by its role and by the Qt interfaces
 * it has. A name without the org.a11y.atspi. prefix, or one not listed, gives false.
 */
#include "ui/accessibility/AtSpiAnnouncedInterfaces.h"

#include <QAccessible>

namespace tallyro::ui {

namespace {

// Item roles always count, even with an empty rect. Any other object counts when it has a
// non-empty rect or is backed by a widget or a scene-graph item.
bool isComponent(QAccessibleInterface &object)
{
    const QObject *shown = object.object();
    switch (object.role()) {
    case QAccessible::ListItem:
    case QAccessible::Cell:
    case QAccessible::TreeItem:
    case QAccessible::Row:
        return true;
    default:
        return !object.rect().isEmpty()
            || (shown && (shown->isWidgetType() || shown->inherits("QSGItem")));
    }
}

} // namespace

bool announcesInterface(QAccessibleInterface &object, QStringView interfaceName)
{
    const QStringView prefix = u"org.a11y.atspi.";
    if (!interfaceName.startsWith(prefix))
        return false;
    const QStringView name = interfaceName.mid(prefix.size());
    if (name == u"Accessible")
        return true;
    if (name == u"Component")
        return isComponent(object);
    if (name == u"Application")
        return object.role() == QAccessible::Application;
    // A value interface alone is enough to announce Action.
    if (name == u"Action")
        return object.actionInterface() || object.valueInterface();
    if (name == u"Text")
        return object.textInterface();
    if (name == u"EditableText")
        return object.editableTextInterface();
    if (name == u"Value")
        return object.valueInterface();
    if (name == u"Table")
        return object.tableInterface();
    return false;
}

} // namespace tallyro::ui
