#pragma once

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QMetaType>
#include <QString>

class QAccessibleInterface;

namespace tallyro::ui {

// An accessible object as an answer on the bus names it: the program's name on the bus and
// the object's path there, "(so)".
struct AtSpiObjectReference {
    QString service;
    QDBusObjectPath path;
};

// The reference to `object` where Qt's bridge answers for it; to no object where none is given.
AtSpiObjectReference atSpiReferenceTo(QAccessibleInterface *object);

QDBusArgument &operator<<(QDBusArgument &argument, const AtSpiObjectReference &reference);
const QDBusArgument &operator>>(const QDBusArgument &argument, AtSpiObjectReference &reference);

} // namespace tallyro::ui

Q_DECLARE_METATYPE(tallyro::ui::AtSpiObjectReference)
