#pragma once

#include <QString>

class QAccessibleInterface;

namespace tallyro::ui {

// Where Qt's bridge puts each accessible object on the accessibility bus: the application at
// ".../root", every other object at its accessible id, below one path.
namespace AtSpiObjectPaths {

// The object at `path`; none where no object of the process lives there.
QAccessibleInterface *objectAt(const QString &path);

// The path of `object`, or the bus's path of no object where there is none.
QString pathOf(QAccessibleInterface *object);

} // namespace AtSpiObjectPaths

} // namespace tallyro::ui
