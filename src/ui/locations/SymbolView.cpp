/*
 * Paints one decorative system symbol in a theme colour. Both the widget's fixed square size and
 * the symbol's size are the given side times the environment's text scale.
 */
#include "ui/locations/SymbolView.h"

#include "ui/foundation/SystemSymbol.h"

#include <QPainter>

#include <cmath>

namespace tallyro::ui {

SymbolView::SymbolView(const QString &systemImage, ThemeColor color, double size,
                       QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative), m_systemImage(systemImage),
      m_color(color), m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SymbolView::sizeHint() const
{
    // Rounded up so the symbol is never clipped: size 12 at text scale 1.25 gives 15 pixels
    // square.
    const int side = int(std::ceil(m_size * environment().textScale));
    return QSize(side, side);
}

void SymbolView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    SystemSymbol::paint(painter, m_systemImage, QRectF(rect()), m_size * environment().textScale,
                        QFont::Normal, m_color.resolve(environment()));
}

} // namespace tallyro::ui
