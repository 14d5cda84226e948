#include "ui/foundation/FocusRing.h"

#include "ui/foundation/ThemeColor.h"

#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace tallyro::ui {

bool FocusRing::isShown(const QWidget &control) const
{
    return control.hasFocus() && !m_fromPointer;
}

void FocusRing::noteFocus(QWidget &control, const QFocusEvent &event)
{
    if (event.gotFocus())
        m_fromPointer = event.reason() == Qt::MouseFocusReason;
    control.update();
}

void FocusRing::paintOver(QWidget &control, const ViewEnvironment &environment) const
{
    if (!isShown(control))
        return;
    QPainter painter(&control);
    painter.setBrush(Qt::NoBrush);
    const QRectF edge(control.rect());
    const double outerInset = outerWidth / 2;
    painter.setPen(QPen(ThemeColor::ink().resolve(environment), outerWidth));
    painter.drawRect(edge.adjusted(outerInset, outerInset, -outerInset, -outerInset));
    const double innerInset = outerWidth + innerWidth / 2;
    painter.setPen(QPen(ThemeColor::groundWindow().resolve(environment), innerWidth));
    painter.drawRect(edge.adjusted(innerInset, innerInset, -innerInset, -innerInset));
}

} // namespace tallyro::ui
