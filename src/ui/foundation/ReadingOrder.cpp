/*
 * Lists a window's tab stops in reading order and moves focus along them. Children held by layouts
 * come in layout order, nested layouts flattened in place; the others follow, sorted by top then
 * left. The walk goes depth first, so a container's stops come right after it, and the list is
 * rebuilt on every move.
 */
#include "ui/foundation/ReadingOrder.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace tallyro::ui {

namespace {

void addLaidOut(const QLayout &layout, std::vector<QWidget *> &ordered)
{
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem *item = layout.itemAt(index);
        // Widgets are taken as they appear; spacers, which hold neither a widget nor a layout, are
        // skipped.
        if (QWidget *widget = item->widget())
            ordered.push_back(widget);
        else if (const QLayout *inner = item->layout())
            addLaidOut(*inner, ordered);
    }
}

std::vector<QWidget *> childrenInReadingOrder(const QWidget &parent)
{
    std::vector<QWidget *> ordered;
    if (const QLayout *layout = parent.layout())
        addLaidOut(*layout, ordered);
    std::vector<QWidget *> placed;
    for (QObject *object : parent.children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && std::find(ordered.begin(), ordered.end(), child) == ordered.end())
            placed.push_back(child);
    }
    // Stable, so children at the same spot keep their child order.
    std::stable_sort(placed.begin(), placed.end(), [](const QWidget *a, const QWidget *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    ordered.insert(ordered.end(), placed.begin(), placed.end());
    return ordered;
}

bool isTabStop(const QWidget &widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget.isEnabled()
           && !widget.focusProxy();
}

void collect(const QWidget &parent, std::vector<QWidget *> &stops)
{
    for (QWidget *child : childrenInReadingOrder(parent)) {
        // A layout may hold a widget parented elsewhere; it is visited only under its own parent.
        if (child->isWindow() || child->isHidden() || child->parentWidget() != &parent)
            continue;
        if (isTabStop(*child))
            stops.push_back(child);
        collect(*child, stops);
    }
}

} // namespace

std::vector<QWidget *> tabStopsInReadingOrder(QWidget &root)
{
    std::vector<QWidget *> stops;
    collect(root, stops);
    return stops;
}

bool moveFocusInReadingOrder(QWidget &window, bool forward)
{
    const std::vector<QWidget *> stops = tabStopsInReadingOrder(window);
    if (stops.empty())
        return false;
    const auto count = std::ptrdiff_t(stops.size());
    const auto current = std::find(stops.begin(), stops.end(), QApplication::focusWidget());
    // Focus outside the list starts Tab at the first stop and Shift+Tab at the last.
    std::ptrdiff_t next = 0;
    // Adding count - 1 steps back one without going negative: from stop 0 of 5, (0 + 4) % 5 = 4,
    // the last.
    if (current != stops.end())
        next = (current - stops.begin() + (forward ? 1 : count - 1)) % count;
    else if (!forward)
        next = count - 1;
    stops[std::size_t(next)]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace tallyro::ui
