/*
 * Counts the declared non-outgoing arguments of each interface method in a D-Bus introspection
 * text, caching one parse per introspection string. count parses a text the first time it is seen,
 * then looks up "interface.method" in that result. A method absent from the text yields no value,
 * while a method with no input arguments yields zero.
 */
#include "ui/foundation/AtSpiDeclaredArguments.h"

#include <QXmlStreamReader>

namespace tallyro::ui {

namespace {

QString keyOf(const QString &interfaceName, const QString &method)
{
    return interfaceName + u'.' + method;
}

// An introspection lists the interfaces one after another, without the node around them.
QHash<QString, int> countsIn(const QString &introspection)
{
    QHash<QString, int> counts;
    // The wrapping node gives the fragment the single root element that XML requires.
    QXmlStreamReader reader(QLatin1String("<node>") + introspection + QLatin1String("</node>"));
    QString interfaceName;
    QString method;
    while (!reader.atEnd()) {
        reader.readNext();
        // Clearing the method at its end keeps arg elements outside any method, such as those of
        // signals, from being counted.
        if (reader.isEndElement() && reader.name() == QLatin1String("method"))
            method.clear();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("interface")) {
            interfaceName = attributes.value(QLatin1String("name")).toString();
        } else if (reader.name() == QLatin1String("method")) {
            method = attributes.value(QLatin1String("name")).toString();
            // Inserted at zero so a method without inputs still reads as declared; a repeated
            // method name starts again from zero.
            counts.insert(keyOf(interfaceName, method), 0);
        } else if (reader.name() == QLatin1String("arg") && !method.isEmpty()
                   && attributes.value(QLatin1String("direction")) != QLatin1String("out")) {
            // An arg without a direction attribute counts as an input.
            ++counts[keyOf(interfaceName, method)];
        }
    }
    return counts;
}

} // namespace

std::optional<int> AtSpiDeclaredArguments::count(const QString &introspection,
                                                 const QString &interfaceName,
                                                 const QString &method)
{
    auto known = m_counts.find(introspection);
    if (known == m_counts.end())
        known = m_counts.insert(introspection, countsIn(introspection));
    const auto found = known->constFind(keyOf(interfaceName, method));
    if (found == known->constEnd())
        return std::nullopt;
    return *found;
}

} // namespace tallyro::ui
