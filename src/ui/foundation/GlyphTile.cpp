/*
 * Paints a square tile of its tint, resolved with 0.12, and the symbol over it in the full tint.
 * The tile and symbol sizes follow the text scale. At scale 1.25 the tile is 35 and the symbol
 * 16.25.
 */
#include "ui/foundation/GlyphTile.h"

#include "ui/foundation/SystemSymbol.h"

#include <QPainter>

#include <cmath>

namespace tallyro::ui {

GlyphTile::GlyphTile(const QString &systemImage, ThemeColor tint, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative),
      m_systemImage(systemImage),
      m_tint(tint)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GlyphTile::setSystemImage(const QString &systemImage)
{
    m_systemImage = systemImage;
    // The size does not depend on the symbol, so a repaint is enough.
    update();
}

QSize GlyphTile::sizeHint() const
{
    const int side = int(std::ceil(tileSide(environment().textScale)));
    return QSize(side, side);
}

void GlyphTile::paintEvent(QPaintEvent *)
{
    const double scale = environment().textScale;
    const double side = tileSide(scale);
    QRectF tile(0, 0, side, side);
    // The tile is centred, so a larger widget leaves an even margin.
    tile.moveCenter(QRectF(rect()).center());
    QPainter painter(this);
    painter.fillRect(tile, m_tint.resolve(environment(), 0.12));
    SystemSymbol::paint(painter, m_systemImage, tile, symbolSize(scale), QFont::Normal,
                        m_tint.resolve(environment()));
}

} // namespace tallyro::ui
