/*
 * Draws a styled string on a single line in the resolved colour, cut at the right with an ellipsis
 * to the widget's width.
 */
#include "ui/frame/OneLineText.h"

#include <QFontMetrics>
#include <QPainter>

namespace tallyro::ui {

OneLineText::OneLineText(const QString &text, TLText style, QWidget *parent)
    : StyledText(text, style, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize OneLineText::minimumSizeHint() const
{
    // A zero minimum width lets layouts shrink it freely; the height stays at the preferred
    // height.
    return {0, sizeHint().height()};
}

void OneLineText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont font = textFont(style(), environment().textScale);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color().resolve(environment()));
    // A string that fits is drawn unchanged.
    const QString shown = QFontMetrics(font).elidedText(displayedText(), Qt::ElideRight, width());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace tallyro::ui
