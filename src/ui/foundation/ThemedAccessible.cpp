/*
 * Has Qt's accessibility build an interface for each themed widget, with a role taken from the
 * widget's AccessibleKind. Decorative widgets report themselves as invisible and childless, so
 * screen readers skip them and everything inside them. install() registers the factory only on its
 * first call, and must run before an interface is requested.
 */
#include "ui/foundation/ThemedAccessible.h"

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

namespace {

QAccessible::Role roleOf(AccessibleKind kind)
{
    switch (kind) {
    case AccessibleKind::decorative:
        return QAccessible::NoRole;
    case AccessibleKind::text:
        return QAccessible::StaticText;
    case AccessibleKind::heading:
        return QAccessible::Heading;
    case AccessibleKind::image:
        return QAccessible::Graphic;
    case AccessibleKind::group:
        return QAccessible::Grouping;
    case AccessibleKind::plain:
        // Plain widgets, like any unlisted value, get the generic Client role.
        break;
    }
    return QAccessible::Client;
}

QAccessibleInterface *themedFactory(const QString &, QObject *object)
{
    // Returns null for any other object, which leaves those objects to Qt's other factories.
    if (auto *widget = qobject_cast<ThemedWidget *>(object))
        return new ThemedAccessible(widget);
    return nullptr;
}

} // namespace

ThemedAccessible::ThemedAccessible(ThemedWidget *widget)
    : QAccessibleWidget(widget, roleOf(widget->accessibleKind()))
{
}

void ThemedAccessible::install()
{
    // A function-local static is initialised once, so calling install() from every ThemedWidget
    // constructor adds the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(themedFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessible::State ThemedAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (isDecorative())
        state.invisible = true;
    return state;
}

int ThemedAccessible::childCount() const
{
    return isDecorative() ? 0 : QAccessibleWidget::childCount();
}

QAccessibleInterface *ThemedAccessible::child(int index) const
{
    return isDecorative() ? nullptr : QAccessibleWidget::child(index);
}

bool ThemedAccessible::isDecorative() const
{
    // The constructor accepts only a ThemedWidget, so this downcast matches the widget it was
    // given.
    return static_cast<const ThemedWidget *>(widget())->accessibleKind()
           == AccessibleKind::decorative;
}

} // namespace tallyro::ui
