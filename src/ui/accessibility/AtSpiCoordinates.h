#pragma once

#include <QPoint>
#include <QRect>

class QAccessibleInterface;

namespace tallyro::ui {

// Qt measures accessible objects in its device-independent pixels; the bus tells and asks
// places in the desktop's own pixels, from the screen's corner or from the object's window or
// parent as a request names (its coordinate type). These convert between the two by the scale
// of the screen the object's window is on: at a scale of 2, half the desktop's pixels otherwise.

// `rect`, measured as Qt measures `object`, as the bus tells it in `coordinateType`.
QRect atSpiRect(QAccessibleInterface &object, const QRect &rect, uint coordinateType);

// The point a request about `object` names in `coordinateType`, as Qt measures `object`.
QPoint qtPoint(QAccessibleInterface &object, QPoint point, uint coordinateType);

} // namespace tallyro::ui
