#pragma once

#include "ui/accessibility/AtSpiDeclaredArguments.h"

#include <QDBusVirtualObject>
#include <QPointer>

#include <optional>

namespace tallyro::ui {

// Stands in front of Qt's own answers to assistive technology on the accessibility bus. Qt
// 6.4 answers some requests by reading past what they name, a cell or an argument that isn't
// there, or by walking for ever: those the program answers itself, or refuses; the rest go on
// to Qt's answers unchanged.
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
    QPointer<QDBusVirtualObject> m_qtAnswers;
    AtSpiDeclaredArguments m_declaredArguments;
};

// Puts the guard in front of Qt's answers whenever Qt starts answering on the bus, as it does
// once assistive technology runs. Safe to call any number of times.
void guardAtSpiRequests();

} // namespace tallyro::ui
