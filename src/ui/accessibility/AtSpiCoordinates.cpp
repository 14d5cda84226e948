#include "ui/accessibility/AtSpiCoordinates.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtMath>

namespace tallyro::ui {

namespace {

// The bus's kinds of coordinates besides the screen's, which any other number is taken for.
constexpr uint windowCoordinates = 1;
constexpr uint parentCoordinates = 2;

// How Qt scales a screen's pixels: by a factor, from the screen's top-left corner, where the
// desktop's pixels and Qt's meet. On X11, where the bus's screen coordinates mean something, a
// screen's device pixel ratio is that factor alone.
struct ScreenScale {
    qreal factor = 1;
    QPoint origin;

    QRect toDesktop(const QRect &rect) const
    {
        return {(rect.topLeft() - origin) * factor + origin, rect.size() * factor};
    }

    // The pixel of Qt's that a desktop pixel lies in: rounding would give the next one for
    // half of a pixel's desktop pixels.
    QPoint fromDesktop(QPoint point) const
    {
        const QPointF scaled = QPointF(point - origin) / factor;
        return QPoint(qFloor(scaled.x()), qFloor(scaled.y())) + origin;
    }
};

ScreenScale scaleOf(QAccessibleInterface &object)
{
    const QWindow *window = object.window();
    const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {screen->devicePixelRatio(), screen->geometry().topLeft()};
}

// The top-level window `object` shows in, a popup's own: window coordinates start at its
// corner. Qt 6.4 measures extents from the nearest object it calls a window or dialog instead,
// and from the screen's corner where there is none, as around the program's main window.
const QWindow *topLevelWindowOf(QAccessibleInterface &object)
{
    const QWindow *window = object.window();
    while (window && window->parent())
        window = window->parent();
    return window;
}

// Where `object`'s coordinates of `coordinateType` start on the desktop. A window's parent is
// the application, which has no place: its parent coordinates are the screen's.
QPoint originOf(QAccessibleInterface &object, uint coordinateType)
{
    if (coordinateType == windowCoordinates) {
        const QWindow *window = topLevelWindowOf(object);
        return window ? scaleOf(object).toDesktop(window->geometry()).topLeft() : QPoint();
    }
    QAccessibleInterface *parent = object.parent();
    if (coordinateType != parentCoordinates || !parent
        || parent->role() == QAccessible::Application)
        return {};
    return scaleOf(*parent).toDesktop(parent->rect()).topLeft();
}

} // namespace

QRect atSpiRect(QAccessibleInterface &object, const QRect &rect, uint coordinateType)
{
    return scaleOf(object).toDesktop(rect).translated(-originOf(object, coordinateType));
}

QPoint qtPoint(QAccessibleInterface &object, QPoint point, uint coordinateType)
{
    return scaleOf(object).fromDesktop(point + originOf(object, coordinateType));
}

} // namespace tallyro::ui
