#include "ui/accessibility/AtSpiDeclarations.h"

#include <QXmlStreamReader>

namespace tallyro::ui {

namespace {

const QLatin1StringView accessibleInterfaceName("org.a11y.atspi.Accessible");
const QLatin1StringView textInterfaceName("org.a11y.atspi.Text");
const QLatin1StringView valueInterfaceName("org.a11y.atspi.Value");

// Where Qt 6.4 reads a method otherwise than its introspection declares: it answers the bus's
// GetInterfaces and the older name of the default text attributes without declaring them,
// and it reads the value of SetCurrentValue as a property's, after a Set's interface and
// name, which a call of the method as declared doesn't have.
void putRightWhatQtReads(const QString &interfaceName, AtSpiInterfaceDeclaration &declaration)
{
    if (interfaceName == accessibleInterfaceName)
        declaration.methodSignatures.insert(QStringLiteral("GetInterfaces"), QString());
    else if (interfaceName == textInterfaceName)
        declaration.methodSignatures.insert(QStringLiteral("GetDefaultAttributes"), QString());
    else if (interfaceName == valueInterfaceName)
        declaration.methodSignatures.remove(QStringLiteral("SetCurrentValue"));
}

// An introspection lists the interfaces one after another, without the node around them.
QHash<QString, AtSpiInterfaceDeclaration> read(const QString &introspection)
{
    QHash<QString, AtSpiInterfaceDeclaration> interfaces;
    QXmlStreamReader reader(QLatin1String("<node>") + introspection + QLatin1String("</node>"));
    AtSpiInterfaceDeclaration *declaration = nullptr;
    QString *signature = nullptr;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("method"))
            signature = nullptr;
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString name = attributes.value(QLatin1String("name")).toString();
        const QString type = attributes.value(QLatin1String("type")).toString();
        if (reader.name() == QLatin1String("interface")) {
            declaration = &interfaces[name];
            signature = nullptr;
        } else if (!declaration) {
            continue;
        } else if (reader.name() == QLatin1String("method")) {
            signature = &declaration->methodSignatures[name];
        } else if (reader.name() == QLatin1String("property")) {
            const bool writable = attributes.value(QLatin1String("access")).endsWith(u"write");
            declaration->properties.insert(name, {type, writable});
        } else if (reader.name() == QLatin1String("arg") && signature
                   && attributes.value(QLatin1String("direction")) != QLatin1String("out")) {
            signature->append(type);
        }
    }
    for (auto found = interfaces.begin(); found != interfaces.end(); ++found)
        putRightWhatQtReads(found.key(), *found);
    return interfaces;
}

} // namespace

const AtSpiInterfaceDeclaration *
AtSpiDeclarations::find(const QString &interfaceName,
                        const std::function<QString()> &introspection)
{
    if (!m_interfaces.contains(interfaceName)) {
        const QString declared = introspection();
        const size_t readBefore = qHash(declared);
        if (!m_introspectionsRead.contains(readBefore)) {
            m_interfaces.insert(read(declared));
            m_introspectionsRead.insert(readBefore);
        }
    }
    const auto found = m_interfaces.constFind(interfaceName);
    return found == m_interfaces.constEnd() ? nullptr : &*found;
}

} // namespace tallyro::ui
