/*
 * Draws a block's foot: the title in semibold secondary-size type, followed by a right arrow. The
 * font, the arrow side and the size hint all derive from the text scale, so measuring and painting
 * agree.
 */
#include "ui/overview/BlockLink.h"

#include "ui/foundation/SystemSymbol.h"
#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallyro::ui {

BlockLink::BlockLink(const QString &title, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::text), m_title(title)
{
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont BlockLink::titleFont() const
{
    QFont font = textFont(TLText::secondary, environment().textScale);
    font.setWeight(QFont::DemiBold);
    return font;
}

double BlockLink::arrowSide() const
{
    // A small symbol: a little below the text's own size.
    return logicalSize(titleFont()) * 0.85;
}

QSize BlockLink::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    // Title advance, plus 4, plus the arrow side, rounded up; the height is one text line.
    const double width = metrics.horizontalAdvance(m_title) + arrowSpacing + arrowSide();
    return {int(std::ceil(width)), int(std::ceil(metrics.height()))};
}

void BlockLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = ThemeColor::ink().resolve(environment());
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(ink);
    const double textWidth = metrics.horizontalAdvance(m_title);
    // The title's box is exactly its measured width, so the arrow follows it at arrowSpacing,
    // vertically centred in the widget.
    painter.drawText(QRectF(0, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     m_title);
    const double side = arrowSide();
    const QRectF arrow(textWidth + arrowSpacing, (height() - side) / 2, side, side);
    SystemSymbol::paint(painter, u"arrow.right"_qs, arrow, side, QFont::DemiBold, ink);
}

} // namespace tallyro::ui
