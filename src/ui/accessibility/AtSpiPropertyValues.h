#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class QAccessibleInterface;

namespace tallyro::ui {

// The value of the property `name` of a bus interface of `object`, as Qt 6.4's bridge answers
// a request for it alone. None where only Qt's bridge keeps the value (the application's id on the bus) or the
// interface has no such property.
std::optional<QVariant> atSpiPropertyValue(QAccessibleInterface &object,
                                           QStringView interfaceName, QStringView name);

} // namespace tallyro::ui
