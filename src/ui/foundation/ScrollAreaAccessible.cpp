/*
 * Builds a scroll area's accessible children anew from what is shown at each call, with no stored
 * list. Every query recomputes shownParts, so the count, the index lookups and the hit test agree
 * with the visible widgets at that moment.
 */
#include "ui/foundation/ScrollAreaAccessible.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace tallyro::ui {

ScrollAreaAccessible::ScrollAreaAccessible(QAbstractScrollArea *area)
    : QAccessibleWidget(area, QAccessible::Client)
{
}

QAbstractScrollArea *ScrollAreaAccessible::area() const
{
    // The static cast holds because the only constructor takes a QAbstractScrollArea.
    return static_cast<QAbstractScrollArea *>(widget());
}

QWidgetList ScrollAreaAccessible::shownParts() const
{
    QWidgetList parts;
    // The viewport comes first, so it is child 0 whenever it exists.
    if (QWidget *viewport = area()->viewport())
        parts << viewport;
    // A scroll bar is read through its container, which also holds the widgets added beside it.
    for (const QScrollBar *bar : {area()->horizontalScrollBar(), area()->verticalScrollBar()}) {
        if (bar && bar->isVisible())
            parts << bar->parentWidget();
    }
    if (QWidget *corner = area()->cornerWidget(); corner && corner->isVisible())
        parts << corner;
    return parts;
}

bool ScrollAreaAccessible::isValid() const
{
    // With no viewport the interface reports itself invalid.
    return QAccessibleWidget::isValid() && area()->viewport();
}

int ScrollAreaAccessible::childCount() const
{
    return static_cast<int>(shownParts().size());
}

QAccessibleInterface *ScrollAreaAccessible::child(int index) const
{
    const QWidgetList parts = shownParts();
    // An index counted before a part was hidden is now out of range and yields no child.
    if (index < 0 || index >= parts.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(parts.at(index));
}

int ScrollAreaAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || !child->object())
        return -1;
    // A non-widget object casts to null and is not in the list, so indexOf gives -1.
    return static_cast<int>(shownParts().indexOf(qobject_cast<QWidget *>(child->object())));
}

QAccessibleInterface *ScrollAreaAccessible::childAt(int x, int y) const
{
    if (!area()->isVisible())
        return nullptr;
    for (QWidget *part : shownParts()) {
        // x and y are screen coordinates, so each part's rectangle is mapped to global coordinates
        // before the test.
        if (QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).contains(x, y))
            return QAccessible::queryAccessibleInterface(part);
    }
    return nullptr;
}

} // namespace tallyro::ui
