#pragma once

#include "ui/accessibility/AtSpiDeclarations.h"

#include <QDBusVirtualObject>
#include <QPointer>

#include <optional>

class QAccessibleInterface;

namespace tallyro::ui {

// Stands in front of Qt's own answers to assistive technology on the accessibility bus. Qt
// 6.4 reads whatever a request names as if it were there: an interface the object hasn't, an
// argument or a cell that isn't there. A request goes on to Qt's answers only where it names
// a method or a property of an interface the object has, with the arguments Qt reads; any
// other is refused. Of those, the ones Qt answers wrongly or by walking for ever, and the
// listing of an interface's properties, which Qt can't give, the program answers itself.
class AtSpiRequestGuard final : public QDBusVirtualObject
{
public:
    // `qtAnswers` is Qt's own object on the bus; the guard goes with it.
    explicit AtSpiRequestGuard(QDBusVirtualObject *qtAnswers);

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

    // The reply or refusal the program gives `request` itself; none where Qt answers it.
    std::optional<QDBusMessage> ownReply(const QDBusMessage &request);

private:
    std::optional<QDBusMessage> propertyReply(const QDBusMessage &request,
                                              QAccessibleInterface &target);
    // The declaration of the interface named so, where `target` has it.
    const AtSpiInterfaceDeclaration *declarationOf(const QDBusMessage &request,
                                                   QAccessibleInterface &target,
                                                   const QString &interfaceName);

    QPointer<QDBusVirtualObject> m_qtAnswers;
    AtSpiDeclarations m_declarations;
};

// Puts the guard in front of Qt's answers whenever Qt starts answering on the bus, as it does
// once assistive technology runs. Safe to call any number of times.
void guardAtSpiRequests();

} // namespace tallyro::ui
