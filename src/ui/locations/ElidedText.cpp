/*
 * Paints its text on a single line, cut with an ellipsis in the chosen mode to fit the widget's
 * current width.
 */
#include "ui/locations/ElidedText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallyro::ui {

ElidedText::ElidedText(const QString &text, TLText style, Qt::TextElideMode mode,
                       QWidget *parent)
    : StyledText(text, style, parent), m_mode(mode)
{
    // Ignored horizontally, so a layout may give it any width; the elision in paintEvent takes up
    // any shortfall.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize ElidedText::minimumSizeHint() const
{
    // A zero minimum width lets the row narrow without limit, while the height still fits one
    // line.
    return QSize(0, sizeHint().height());
}

void ElidedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = textFont(style(), environment().textScale);
    painter.setFont(font);
    painter.setPen(color().resolve(environment()));
    const QString shown = QFontMetricsF(font).elidedText(displayedText(), m_mode, width());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace tallyro::ui
