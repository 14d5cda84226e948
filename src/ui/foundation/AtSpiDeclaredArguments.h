#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace tallyro::ui {

// How many arguments each method of an object's bus interfaces takes, as the object's
// introspection declares them. The few introspections a program's objects have are read once.
class AtSpiDeclaredArguments final {
public:
    // None where the introspection declares no such method.
    std::optional<int> count(const QString &introspection, const QString &interfaceName,
                             const QString &method);

private:
    // By introspection, then by "interface.method".
    QHash<QString, QHash<QString, int>> m_counts;
};

} // namespace tallyro::ui
