/*
 * Puts a guard in front of Qt's D-Bus handler for accessible objects, so that requests for
 * undeclared interfaces, methods or properties, or with other arguments than declared, are refused
 * with a D-Bus error before Qt reads them. `guardAtSpiRequests` places the guard at once if
 * accessibility is active. It also installs an observer that places the guard whenever activation
 * is reported. The guard takes over Qt's registration at the objects path, keeps Qt's handler as
 * its parent and delegate, and lets the text, table and extent answers reply in Qt's place.
 * Anything it doesn't answer or refuse passes to Qt's handler.
 */
#include "ui/accessibility/AtSpiRequestGuard.h"

#include "ui/accessibility/AtSpiAnnouncedInterfaces.h"
#include "ui/accessibility/AtSpiBridge.h"
#include "ui/accessibility/AtSpiExtentAnswers.h"
#include "ui/accessibility/AtSpiObjectPaths.h"
#include "ui/accessibility/AtSpiPropertyValues.h"
#include "ui/accessibility/AtSpiTableAnswers.h"
#include "ui/accessibility/AtSpiTextAnswers.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace tallyro::ui {

namespace {

const QLatin1StringView propertiesInterfaceName("org.freedesktop.DBus.Properties");

// Introspection and pings, which the bus library answers for every object once Qt, reading
// nothing of them, leaves them.
bool isAnsweredByBusLibrary(const QString &interfaceName)
{
    return interfaceName == QLatin1String("org.freedesktop.DBus.Introspectable")
        || interfaceName == QLatin1String("org.freedesktop.DBus.Peer");
}

// The interfaces of D-Bus itself, which every object has, without properties.
bool isBusOwnInterface(const QString &interfaceName)
{
    return isAnsweredByBusLibrary(interfaceName) || interfaceName == propertiesInterfaceName;
}

// The signature of the arguments a request carries, as the bus writes them: a message made in
// the process, not read from the bus, tells none of its own.
QString signatureOf(const QVariantList &arguments)
{
    QString signature;
    for (const QVariant &argument : arguments) {
        // Arguments still in D-Bus wire form, such as structures or arrays, carry their own
        // signature; plain values are mapped by their Qt type.
        if (argument.metaType() == QMetaType::fromType<QDBusArgument>()) {
            signature += qvariant_cast<QDBusArgument>(argument).currentSignature();
        } else if (const char *type = QDBusMetaType::typeToSignature(argument.metaType())) {
            signature += QLatin1String(type);
        } else {
            // A type D-Bus has no signature for turns the whole signature into "?", which no D-Bus
            // type signature contains, so the request fails the comparison.
            return QStringLiteral("?");
        }
    }
    return signature;
}

QDBusMessage refusal(const QDBusMessage &request, QDBusError::ErrorType error,
                     const QString &why)
{
    // The error text names the request, for example "org.a11y.atspi.Text.GetText: no such method".
    return request.createErrorReply(
        error, QStringLiteral("%1.%2: %3").arg(request.interface(), request.member(), why));
}

QDBusMessage refusalOfArguments(const QDBusMessage &request)
{
    return refusal(request, QDBusError::InvalidArgs,
                   QStringLiteral("not answered with arguments (%1)")
                       .arg(signatureOf(request.arguments())));
}

// The type of the value a property Set carries, as the bus writes it.
QString typeOfSetValue(const QVariant &carried)
{
    // The value arrives wrapped in a D-Bus variant, and the inner value's type is what gets
    // compared with the property's declared type; an unmapped type gives an empty string.
    const QVariant value = qvariant_cast<QDBusVariant>(carried).variant();
    const char *type = QDBusMetaType::typeToSignature(value.metaType());
    return type ? QString::fromLatin1(type) : QString();
}

void placeGuard()
{
    QDBusConnection bus(bridgeConnectionName);
    // Qt registers its handler as a virtual object over the whole subtree. Nothing is done until
    // that handler exists, and a guard already in place isn't stacked again.
    auto *qtAnswers = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(objectsPath));
    if (!qtAnswers || dynamic_cast<AtSpiRequestGuard *>(qtAnswers))
        return;
    // The guard is parented to Qt's handler, so it is deleted along with it.
    auto *guard = new AtSpiRequestGuard(qtAnswers);
    // Only one object can be registered at a path, so Qt's is removed first. If the guard can't
    // take the path, Qt's handler is put back and requests reach Qt as before.
    bus.unregisterObject(objectsPath);
    if (!bus.registerVirtualObject(objectsPath, guard, QDBusConnection::SubPath)) {
        qWarning("Assistive technology's requests could not be guarded: left to Qt");
        bus.registerVirtualObject(objectsPath, qtAnswers, QDBusConnection::SubPath);
        delete guard;
    }
}

// Qt's bridge starts answering once assistive technology is found running, right after it
// tells this.
class BridgeActivation final : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        // The call is queued so the guard is placed after Qt's bridge has registered its handler
        // for the same change; placed at once, it would find nothing at the path.
        if (active)
            QMetaObject::invokeMethod(qApp, [] { placeGuard(); }, Qt::QueuedConnection);
    }
};

} // namespace

AtSpiRequestGuard::AtSpiRequestGuard(QDBusVirtualObject *qtAnswers)
    : QDBusVirtualObject(qtAnswers)
    , m_qtAnswers(qtAnswers)
{
}

QString AtSpiRequestGuard::introspect(const QString &path) const
{
    // Introspection stays Qt's, so clients see the same declarations the guard checks requests
    // against.
    return m_qtAnswers ? m_qtAnswers->introspect(path) : QString();
}

bool AtSpiRequestGuard::handleMessage(const QDBusMessage &message,
                                      const QDBusConnection &connection)
{
    // A reply of the guard's own is sent and the message counts as handled; otherwise Qt's handler
    // decides, and without that handler the message is left unhandled.
    if (std::optional<QDBusMessage> reply = ownReply(message)) {
        connection.send(*reply);
        return true;
    }
    return m_qtAnswers && m_qtAnswers->handleMessage(message, connection);
}

std::optional<QDBusMessage> AtSpiRequestGuard::ownReply(const QDBusMessage &request)
{
    if (!m_qtAnswers)
        return std::nullopt;
    const QString interfaceName = request.interface();
    // These are checked before the path, so they are answered even at a path with no object.
    if (isAnsweredByBusLibrary(interfaceName))
        return std::nullopt;
    QAccessibleInterface *target = AtSpiObjectPaths::objectAt(request.path());
    // An object that is no longer valid is refused as unknown before any of its interfaces is
    // asked.
    if (!target || !target->isValid())
        return refusal(request, QDBusError::UnknownObject, QStringLiteral("no such object"));
    if (interfaceName == propertiesInterfaceName)
        return propertyReply(request, *target);

    const AtSpiInterfaceDeclaration *declared = declarationOf(request, *target, interfaceName);
    if (!declared)
        return refusal(request, QDBusError::UnknownInterface, QStringLiteral("no such interface"));
    const auto signature = declared->methodSignatures.constFind(request.member());
    if (signature == declared->methodSignatures.constEnd())
        return refusal(request, QDBusError::UnknownMethod, QStringLiteral("no such method"));
    const QVariantList arguments = request.arguments();
    // Arguments must match exactly in count and type. Where "ii" is declared, a request sent with
    // "ii" passes, but one with "iu" or just "i" is refused before Qt reads it.
    if (signatureOf(arguments) != *signature)
        return refusalOfArguments(request);

    const AtSpiRequest asked{*target, interfaceName, request.member(), arguments};
    // Text answers are tried first, then table, then extent. The first that answers wins, and a
    // request none of them answers goes to Qt unchanged.
    AtSpiAnswer answer = answerTextRequest(asked);
    if (!answer)
        answer = answerTableRequest(asked);
    if (!answer)
        answer = answerExtentRequest(asked);
    if (!answer)
        return std::nullopt;
    return request.createReply(*answer);
}

// Qt answers Get and Set of a property by its method named so ("Get" and the property's name),
// which reads a method's arguments: only the properties an interface declares go on to it.
// Qt answers no GetAll.
std::optional<QDBusMessage> AtSpiRequestGuard::propertyReply(const QDBusMessage &request,
                                                             QAccessibleInterface &target)
{
    const QString &member = request.member();
    const QVariantList arguments = request.arguments();
    const QString signature = signatureOf(arguments);
    const bool gets = member == QLatin1String("Get") && signature == u"ss";
    const bool sets = member == QLatin1String("Set") && signature == u"ssv";
    const bool getsAll = member == QLatin1String("GetAll") && signature == u"s";
    // Any other member of the properties interface, or these members with other arguments, is
    // refused here.
    if (!gets && !sets && !getsAll)
        return refusalOfArguments(request);
    const QString interfaceName = arguments.at(0).toString();
    // The bus's own interfaces have no properties, so their GetAll is an empty map and needs no
    // declaration. Get and Set of them go through the declaration check like any other.
    if (getsAll && isBusOwnInterface(interfaceName))
        return request.createReply(QVariantMap());
    const AtSpiInterfaceDeclaration *declared = declarationOf(request, target, interfaceName);
    if (!declared)
        return refusal(request, QDBusError::UnknownInterface, QStringLiteral("no such interface"));

    // Each declared property is listed in name order where a value can be computed here.
    // Properties whose value only Qt's bridge keeps are left out.
    if (getsAll) {
        QVariantMap values;
        for (auto property = declared->properties.cbegin();
             property != declared->properties.cend(); ++property) {
            if (std::optional<QVariant> value =
                    atSpiPropertyValue(target, interfaceName, property.key()))
                values.insert(property.key(), *value);
        }
        return request.createReply(values);
    }
    const auto property = declared->properties.constFind(arguments.at(1).toString());
    if (property == declared->properties.constEnd())
        return refusal(request, QDBusError::UnknownProperty, QStringLiteral("no such property"));
    // A Set passes only to a writable property and only with a value of the declared type. Setting
    // a property declared "d" with an int is refused.
    if (sets && (!property->writable || typeOfSetValue(arguments.at(2)) != property->type))
        return refusal(request, QDBusError::PropertyReadOnly,
                       QStringLiteral("%1 is read-only or of type %2")
                           .arg(arguments.at(1).toString(), property->type));
    // A Get or Set that passes these checks goes on to Qt's handler.
    return std::nullopt;
}

const AtSpiInterfaceDeclaration *
AtSpiRequestGuard::declarationOf(const QDBusMessage &request, QAccessibleInterface &target,
                                 const QString &interfaceName)
{
    // The announcement check comes before the shared cache, so an interface that another object
    // declared is still refused on an object that doesn't announce it.
    if (!announcesInterface(target, interfaceName))
        return nullptr;
    // Qt's introspection of this request's path is fetched only when the interface isn't cached
    // yet.
    return m_declarations.find(interfaceName,
                               [this, &request] { return m_qtAnswers->introspect(request.path()); });
}

void guardAtSpiRequests()
{
    // Function-local statics install the observer only once, however often this is called, and the
    // observer lives as long as the program.
    static BridgeActivation activation;
    static const bool observed = [] {
        QAccessible::installActivationObserver(&activation);
        return true;
    }();
    Q_UNUSED(observed);
    // Where accessibility is already active, no change is still to come for the observer to
    // report, so the guard is placed now.
    if (QAccessible::isActive())
        placeGuard();
}

} // namespace tallyro::ui
