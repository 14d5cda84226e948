#include "ui/accessibility/AtSpiRequestGuard.h"

#include "ui/accessibility/AtSpiBridge.h"
#include "ui/accessibility/AtSpiExtentAnswers.h"
#include "ui/accessibility/AtSpiTableAnswers.h"
#include "ui/accessibility/AtSpiTextAnswers.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

namespace tallyro::ui {

namespace {

QAccessibleInterface *targetAt(const QString &path)
{
    const QString prefix = objectsPath + u'/';
    if (!path.startsWith(prefix))
        return nullptr;
    const QStringView name = QStringView(path).mid(prefix.size());
    if (name == u"root")
        return QAccessible::queryAccessibleInterface(qApp);
    bool isNumber = false;
    const QAccessible::Id id = name.toUInt(&isNumber);
    return isNumber ? QAccessible::accessibleInterface(id) : nullptr;
}

// How many arguments Qt reads of a property request: the interface and the property's name,
// and the value to set. It reads two of any other, which GetAll doesn't have.
std::optional<int> propertyArguments(const QString &member)
{
    if (member == QLatin1String("Get"))
        return 2;
    if (member == QLatin1String("Set"))
        return 3;
    return std::nullopt;
}

QDBusMessage refusal(const QDBusMessage &request)
{
    return request.createErrorReply(
        QDBusError::InvalidArgs,
        QStringLiteral("%1.%2 is not answered with these arguments")
            .arg(request.interface(), request.member()));
}

void placeGuard()
{
    QDBusConnection bus(bridgeConnectionName);
    auto *qtAnswers = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(objectsPath));
    if (!qtAnswers || dynamic_cast<AtSpiRequestGuard *>(qtAnswers))
        return;
    auto *guard = new AtSpiRequestGuard(qtAnswers);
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
    return m_qtAnswers ? m_qtAnswers->introspect(path) : QString();
}

bool AtSpiRequestGuard::handleMessage(const QDBusMessage &message,
                                      const QDBusConnection &connection)
{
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
    const QVariantList arguments = request.arguments();
    if (interfaceName == QLatin1String("org.freedesktop.DBus.Properties")) {
        const std::optional<int> needed = propertyArguments(request.member());
        if (!needed || arguments.size() < *needed)
            return refusal(request);
        return std::nullopt;
    }

    const std::optional<int> declared = m_declaredArguments.count(
        interfaceName, request.member(),
        [this, &request] { return m_qtAnswers->introspect(request.path()); });
    if (!declared)
        return std::nullopt; // Qt answers no such request.
    if (arguments.size() < *declared)
        return refusal(request);
    QAccessibleInterface *target = targetAt(request.path());
    if (!target || !target->isValid())
        return std::nullopt;
    const AtSpiRequest asked{*target, interfaceName, request.member(), arguments};
    AtSpiAnswer answer = answerTextRequest(asked);
    if (!answer)
        answer = answerTableRequest(asked);
    if (!answer)
        answer = answerExtentRequest(asked);
    if (!answer)
        return std::nullopt;
    return request.createReply(*answer);
}

void guardAtSpiRequests()
{
    static BridgeActivation activation;
    static const bool observed = [] {
        QAccessible::installActivationObserver(&activation);
        return true;
    }();
    Q_UNUSED(observed);
    if (QAccessible::isActive())
        placeGuard();
}

} // namespace tallyro::ui
