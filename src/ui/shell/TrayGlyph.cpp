/*
 * An icon engine draws the tray symbol as vectors into any rect it is given: a rounded tile
 * filling the largest centred square, then the brand glyph and bar inset by a margin. pixmap
 * renders through the same paint into a transparent pixmap, and icon wraps a new engine in a
 * QIcon.
 */
#include "ui/shell/TrayGlyph.h"

#include "ui/foundation/BrandMark.h"
#include "ui/foundation/SVGPath.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace tallyro::shell {

namespace {

// Of the grid's side: the tile's corner radius, and the margin kept between the tile's edge
// and the glyph so that the glyph never touches the panel.
constexpr double cornerShare = 0.22;
// Inner scale is 1 - 2 × 0.14 = 0.72, so the glyph spans 72% of the tile with 14% left on every
// side.
constexpr double marginShare = 0.14;

// Holds no state, so clone only makes a new engine.
class TrayGlyphEngine final : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        // Parsed once, on the first paint, and reused for every later size.
        static const QPainterPath glyph = ui::SVGPath::parseOrEmpty(
            QString::fromLatin1(ui::BrandMark::glyphPath));
        static const QPainterPath bar =
            ui::SVGPath::parseOrEmpty(QString::fromLatin1(ui::BrandMark::barPath));
        // Worked case: a 24×16 rect gives side 16, and the translation moves the square 4 pixels
        // right and 0 down, centring it.
        const double side = std::min(rect.width(), rect.height());
        constexpr double grid = ui::BrandMark::gridSide;
        // Saved here and restored at the end, so the caller's painter keeps its own transform and
        // hints.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2);
        // From here one unit is one grid unit, so the tile rectangle covers exactly the centred
        // square.
        painter->scale(side / grid, side / grid);
        QPainterPath tilePath;
        tilePath.addRoundedRect(QRectF(0, 0, grid, grid), grid * cornerShare,
                                grid * cornerShare);
        painter->fillPath(tilePath, TrayGlyph::tile);
        const double inner = 1 - 2 * marginShare;
        // Shifts by the margin, then shrinks by the inner share, so the glyph's grid maps onto the
        // tile's inner square.
        painter->translate(grid * marginShare, grid * marginShare);
        painter->scale(inner, inner);
        painter->fillPath(glyph, TrayGlyph::ink);
        painter->fillPath(bar, TrayGlyph::ink);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap drawn(size);
        // Transparent so the pixels outside the tile's rounded corners stay clear on the panel.
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return drawn;
    }

    QIconEngine *clone() const override { return new TrayGlyphEngine; }
};

} // namespace

const QColor TrayGlyph::ink = QColor(0xF7, 0xF7, 0xF5);
const QColor TrayGlyph::tile = QColor(0x22, 0x26, 0x2B);

QIcon TrayGlyph::icon()
{
    return QIcon(new TrayGlyphEngine);
}

} // namespace tallyro::shell
