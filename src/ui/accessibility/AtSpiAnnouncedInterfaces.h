#pragma once

#include <QStringView>

class QAccessibleInterface;

namespace tallyro::ui {

// Whether `object` tells the accessibility bus it has the interface named so, by the rule Qt
// 6.4's bridge lists an object's interfaces by (its GetInterfaces and its introspection): Qt
// answers a request of an interface only where the object has what the answer reads.
bool announcesInterface(QAccessibleInterface &object, QStringView interfaceName);

} // namespace tallyro::ui
