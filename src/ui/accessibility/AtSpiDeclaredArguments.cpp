/*
 * Counts, for each method of each bus interface, the arguments a caller sends, by reading
 * introspection XML on demand. `count` looks up one "interface.method" key in a hash. Only on a
 * miss does it call the given introspection, and it parses that text only if its hash hasn't been
 * seen, so objects sharing one introspection cost a single parse. Every method of every interface
 * in the text is added, not just the one asked for.
 */
#include "ui/accessibility/AtSpiDeclaredArguments.h"

#include <QXmlStreamReader>

namespace tallyro::ui {

namespace {

QString keyOf(const QString &interfaceName, const QString &method)
{
    return interfaceName + u'.' + method;
}

// An introspection lists the interfaces one after another, without the node around them.
void addCounts(QHash<QString, int> &counts, const QString &introspection)
{
    QXmlStreamReader reader(QLatin1String("<node>") + introspection + QLatin1String("</node>"));
    QString interfaceName;
    QString method;
    while (!reader.atEnd()) {
        reader.readNext();
        // Once a method's element closes, no later arg counts toward it, so a signal's args, met
        // with the method name cleared, are skipped.
        if (reader.isEndElement() && reader.name() == QLatin1String("method"))
            method.clear();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("interface")) {
            interfaceName = attributes.value(QLatin1String("name")).toString();
        } else if (reader.name() == QLatin1String("method")) {
            method = attributes.value(QLatin1String("name")).toString();
            // A method with no in-arguments still gets a count of zero, so it is known and not
            // looked up again.
            counts.insert(keyOf(interfaceName, method), 0);
        } else if (reader.name() == QLatin1String("arg") && !method.isEmpty()
                   && attributes.value(QLatin1String("direction")) != QLatin1String("out")) {
            // An arg without a direction counts, since D-Bus takes a method argument's direction
            // as "in" by default.
            ++counts[keyOf(interfaceName, method)];
        }
    }
}

} // namespace

std::optional<int> AtSpiDeclaredArguments::count(const QString &interfaceName,
                                                 const QString &method,
                                                 const std::function<QString()> &introspection)
{
    const QString key = keyOf(interfaceName, method);
    if (!m_counts.contains(key)) {
        const QString declared = introspection();
        const size_t read = qHash(declared);
        if (!m_introspectionsRead.contains(read)) {
            addCounts(m_counts, declared);
            m_introspectionsRead.insert(read);
        }
    }
    const auto found = m_counts.constFind(key);
    if (found == m_counts.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace tallyro::ui
