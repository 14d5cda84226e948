#pragma once

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

namespace tallyro::ui {

// A property of a bus interface: the type of its value, and whether a client may set it.
struct AtSpiProperty {
    QString type;
    bool writable = false;
};

// What Qt's bridge takes of one bus interface: each method with the signature of the
// arguments it reads, and each property.
struct AtSpiInterfaceDeclaration {
    QHash<QString, QString> methodSignatures;
    // By name, in the order a listing of them gives them.
    QMap<QString, AtSpiProperty> properties;
};

// The methods and properties of the bus interfaces, as the objects' introspections declare
// them, put right where Qt 6.4 reads a method otherwise. An interface is the same on every
// object that has it, so an introspection is read only for an interface not met yet, and each
// introspection only once.
class AtSpiDeclarations final {
public:
    // None where no introspection read declares the interface; `introspection` gives that of
    // the object asked, read only when the interface isn't known yet. Valid until the next call.
    const AtSpiInterfaceDeclaration *find(const QString &interfaceName,
                                          const std::function<QString()> &introspection);

private:
    QHash<QString, AtSpiInterfaceDeclaration> m_interfaces;
    QSet<size_t> m_introspectionsRead;
};

} // namespace tallyro::ui
