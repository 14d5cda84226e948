#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace tallyro::ui {

// How many arguments each method of the bus interfaces takes, as the objects' introspections
// declare them. A method takes the same arguments on every object that has its interface, so
// an introspection is read only for a method not met yet, and each introspection only once.
class AtSpiDeclaredArguments final {
public:
    // None where no introspection read declares the method; `introspection` gives that of the
    // object asked, read only when the method isn't known yet.
    std::optional<int> count(const QString &interfaceName, const QString &method,
                             const std::function<QString()> &introspection);

private:
    // By "interface.method".
    QHash<QString, int> m_counts;
    QSet<size_t> m_introspectionsRead;
};

} // namespace tallyro::ui
