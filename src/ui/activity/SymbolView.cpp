/*
 * Paints one named system symbol in a theme colour, scaled by the environment's text size, in a
 * fixed square sized from that scale.
 */
#include "ui/activity/SymbolView.h"

#include "ui/foundation/SystemSymbol.h"

#include <QPainter>

#include <cmath>

namespace tallyro::ui {

SymbolView::SymbolView(const QString &name, double size, ThemeColor color, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative), m_name(name), m_size(size), m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SymbolView::sizeHint() const
{
    // The side is 1.2 times the scaled size, rounded up: a 12-point symbol at text scale 1 gives
    // 14.4, so 15 pixels.
    const int side = int(std::ceil(m_size * environment().textScale * 1.2));
    return QSize(side, side);
}

void SymbolView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    SystemSymbol::paint(painter, m_name, rect(), m_size * environment().textScale,
                        QFont::Normal, m_color.resolve(environment()));
}

} // namespace tallyro::ui
