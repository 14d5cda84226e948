/*
 * Draws a fixed set of named line symbols from path strings on a 20 × 20 grid. A name is looked up
 * in a static table. outline() parses its path once, adds the circle when the entry asks for it,
 * and caches the result by name. paint() mirrors reading-direction symbols for right-to-left
 * layouts and scales the outline into a square of the font size centred in the box. It then either
 * strokes the outline with a width that grows with the weight, or fills it less the stroked cutout
 * lines. pixmap() runs paint() on a transparent square.
 */
#include "ui/foundation/SystemSymbol.h"

#include "ui/foundation/GridShape.h"
#include "ui/foundation/SVGPath.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QTransform>
#include <QtMath>

namespace tallyro::ui {

namespace {

// Side of the square design grid that every path string uses; it is also the width across which
// right-to-left symbols are mirrored.
constexpr double gridSide = 20;

// A disc of radius 7.5 around the grid's centre, for the symbols drawn in or on a circle.
const char *const circle =
    "M17.5 10 L16.9 12.9 L15.3 15.3 L12.9 16.9 L10 17.5 L7.1 16.9 L4.7 15.3 L3.1 12.9 L2.5 10"
    " L3.1 7.1 L4.7 4.7 L7.1 3.1 L10 2.5 L12.9 3.1 L15.3 4.7 L16.9 7.1 Z";

// Outline symbols are stroked. Filled ones are filled, less the lines of `cutout` (so an
// "x" on a disc shows the ground through it). `inCircle` adds the circle to the path.
struct SymbolDrawing
{
    const char *name;
    // Grid coordinates of the symbol's own lines. The circle is not part of this path; it is added
    // separately when inCircle is set.
    const char *path;
    bool filled = false;
    // Lines in grid coordinates that are stroked at the symbol's stroke width and cut out of the
    // fill. They are read only for filled symbols.
    const char *cutout = nullptr;
    bool inCircle = false;
};

// Names are matched exactly by a scan in table order, so with a duplicate name the first entry
// wins. An entry with only a name and a path is a stroked outline with no circle.
const SymbolDrawing drawings[] = {
    {"plus", "M10 3 V17 M3 10 H17"},
    {"minus", "M3 10 H17"},
    {"xmark", "M4 4 L16 16 M16 4 L4 16"},
    {.name = "xmark.circle.fill",
     .path = "",
     .filled = true,
     .cutout = "M7 7 L13 13 M13 7 L7 13",
     .inCircle = true},
    {"chevron.left", "M13 3 L6 10 L13 17"},
    {"chevron.right", "M7 3 L14 10 L7 17"},
    {"chevron.left.forwardslash.chevron.right",
     "M6 5 L1 10 L6 15 M14 5 L19 10 L14 15 M12 3 L8 17"},
    {"arrow.right", "M3 10 H17 M11 4 L17 10 L11 16"},
    {"folder", "M2 4 H8 L10 6 H18 V16 H2 Z"},
    {"folder.badge.plus", "M2 4 H8 L10 6 H12 M18 12 V16 H2 V4 M16 2 V9 M12.5 5.5 H19.5"},
    {"doc", "M4 2 H12 L16 6 V18 H4 Z M12 2 V6 H16"},
    {"doc.richtext", "M4 2 H12 L16 6 V18 H4 Z M12 2 V6 H16 M7 10 H13 M7 13 H13"},
    {"photo", "M2 4 H18 V16 H2 Z M2 14 L7 9 L11 13 L13 11 L18 16 M13 7 H14"},
    {"film", "M3 2 H17 V18 H3 Z M6 2 V18 M14 2 V18 M3 6 H6 M3 10 H6 M3 14 H6 M14 6 H17 M14 10 H17"
             " M14 14 H17"},
    {"shippingbox", "M3 6 L10 2 L17 6 V14 L10 18 L3 14 Z M3 6 L10 10 L17 6 M10 10 V18"},
    {"square.stack", "M6 6 H18 V18 H6 Z M2 14 V2 H14"},
    {"externaldrive", "M2 6 H18 V14 H2 Z M14 10 H15"},
    {"externaldrive.badge.plus",
     "M2 8 H11 M18 13 V16 H2 V8 M15 10 H15.5 M16 1 V8 M12.5 4.5 H19.5"},
    {"internaldrive", "M2 5 H18 V15 H2 Z M2 11 H18 M14 13 H15"},
    {"magnifyingglass",
     "M14 8.5 L13.6 10.6 L12.4 12.4 L10.6 13.6 L8.5 14 L6.4 13.6 L4.6 12.4 L3.4 10.6 L3 8.5"
     " L3.4 6.4 L4.6 4.6 L6.4 3.4 L8.5 3 L10.6 3.4 L12.4 4.6 L13.6 6.4 Z M12.5 12.5 L18 18"},
    {"exclamationmark.triangle", "M10 2 L19 17 H1 Z M10 7 V11.5 M10 14 V14.5"},
    {"plus.square", "M3 3 H17 V17 H3 Z M10 6 V14 M6 10 H14"},
    {"minus.square", "M3 3 H17 V17 H3 Z M6 10 H14"},
    {"arrow.up.square", "M3 3 H17 V17 H3 Z M10 14 V6 M6.5 9.5 L10 6 L13.5 9.5"},
    {"arrow.down.square", "M3 3 H17 V17 H3 Z M10 6 V14 M6.5 10.5 L10 14 L13.5 10.5"},
    {"square.and.arrow.up", "M7 8 H4 V18 H16 V8 H13 M10 2 V12 M6.5 5.5 L10 2 L13.5 5.5"},
    {.name = "arrow.down.circle",
     .path = "M10 6 V14 M6.5 10.5 L10 14 L13.5 10.5",
     .inCircle = true},
    {.name = "ellipsis.circle",
     .path = "M6 10 H6.5 M9.75 10 H10.25 M13.5 10 H14",
     .inCircle = true},
    {"clock.arrow.circlepath",
     "M3.5 13.8 L2.6 11 L2.7 8.2 L3.9 5.6 L6 3.6 L8.7 2.6 L11.6 2.7 L14.2 3.8 L16.2 5.8"
     " L17.3 8.4 L17.4 11.3 L16.4 14 L14.4 16.1 L11.8 17.3 L9 17.4 M1.2 12.2 L3.5 13.8"
     " L5.4 11.7 M10 6 V10 L13 12"},
    {"gearshape",
     "M14 10 L13.7 11.5 L12.8 12.8 L11.5 13.7 L10 14 L8.5 13.7 L7.2 12.8 L6.3 11.5 L6 10"
     " L6.3 8.5 L7.2 7.2 L8.5 6.3 L10 6 L11.5 6.3 L12.8 7.2 L13.7 8.5 Z M10 2 V5 M10 15 V18"
     " M2 10 H5 M15 10 H18 M4.3 4.3 L6.5 6.5 M13.5 13.5 L15.7 15.7 M15.7 4.3 L13.5 6.5"
     " M6.5 13.5 L4.3 15.7"},
    {"paintbrush",
     "M17.5 2.5 L10 10 M11.5 11.5 L8.5 8.5 L6 9 L4.8 11.5 L4.5 14.5 L2.5 17.5 L6 17.2"
     " L9.2 15 L11.5 11.5"},
    {"power",
     "M10 2 V9 M6.2 4.8 L4.3 6.9 L3.5 9.4 L3.7 12 L4.9 14.3 L6.9 16 L9.4 16.8 L12 16.6"
     " L14.3 15.3 L16 13.3 L16.6 10.6 L16.2 8.1 L14.8 5.8 L13.8 4.8"},
    {"hand.raised",
     "M5 12 V4 M8 10 V2 M11 10 V2.5 M14 11 V4.5 M14 11 V13 L11 18 H7 L3 12.5 V9.5 L5 12"},
    {"pin", "M7 2 H13 M8 2 V8 L5 12 H15 L12 8 V2 M10 12 V18"},
    {"pin.fill", "M7 2 H13 V3 H12 V8 L15 12 H5 L8 8 V3 H7 Z M9.5 12 H10.5 V18 H9.5 Z", true},
    {"waveform", "M2 9 V11 M5 6 V14 M8 3 V17 M11 7 V13 M14 4 V16 M17 8 V12"},
    {"archivebox", "M2 3 H18 V7 H2 Z M3 7 V17 H17 V7 M8 10 H12"},
    {"cylinder", "M3 5 L6 3 H14 L17 5 L14 7 H6 Z M3 5 V15 L6 17 H14 L17 15 V5"},
};

// Symbols that point along the line of reading ("chevron.right", "arrow.right") point the
// other way in a right-to-left layout; the others are drawn as they are.
QPainterPath directed(const QPainterPath &path, const QString &name,
                      Qt::LayoutDirection direction)
{
    // The three names are compared literally. Every other symbol is returned unchanged in either
    // direction.
    const bool pointsAlongLine = name == u"arrow.right" || name == u"chevron.left"
        || name == u"chevron.right";
    if (direction != Qt::RightToLeft || !pointsAlongLine)
        return path;
    // The matrix maps x to 20 − x and keeps y. The "chevron.right" point (14, 10) lands on (6,
    // 10), which turns it into the left chevron.
    return QTransform(-1, 0, 0, 1, gridSide, 0).map(path);
}

const SymbolDrawing *find(const QString &name)
{
    // Returns a pointer into the static table, which lives for the whole program, or null when no
    // entry matches.
    for (const SymbolDrawing &drawing : drawings) {
        if (name == QLatin1String(drawing.name))
            return &drawing;
    }
    return nullptr;
}

} // namespace

QPainterPath SystemSymbol::outline(const QString &name)
{
    // A function-local cache keyed by name. Unknown names are cached too, as empty paths, so a
    // repeated miss does not scan the table again. It holds the unmirrored outline; direction is
    // applied on each paint.
    static QHash<QString, QPainterPath> parsed;
    const auto known = parsed.constFind(name);
    if (known != parsed.constEnd())
        return *known;
    const SymbolDrawing *drawing = find(name);
    QPainterPath path;
    if (drawing) {
        path = SVGPath::parseOrEmpty(QString::fromLatin1(drawing->path));
        // The circle is added as a separate subpath. Stroked symbols show it as a ring, and filled
        // ones fill it as a disc.
        if (drawing->inCircle)
            path.addPath(SVGPath::parseOrEmpty(QString::fromLatin1(circle)));
    }
    parsed.insert(name, path);
    return path;
}

bool SystemSymbol::exists(const QString &name)
{
    return find(name) != nullptr;
}

QStringList SystemSymbol::names()
{
    QStringList names;
    for (const SymbolDrawing &drawing : drawings)
        names << QString::fromLatin1(drawing.name);
    return names;
}

QPixmap SystemSymbol::pixmap(const QString &name, double size, const QColor &color,
                             double devicePixelRatio)
{
    // The backing store is in device pixels, rounded up. A size of 16 at ratio 1.5 gives a 24 × 24
    // pixmap, which the ratio maps back to 16 logical pixels.
    QPixmap pixmap(QSize(qCeil(size * devicePixelRatio), qCeil(size * devicePixelRatio)));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // Filled first so everything outside the symbol stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Normal weight, so icons get the thinnest stroke share, 0.085.
    paint(painter, name, QRectF(0, 0, size, size), size, QFont::Normal, color);
    return pixmap;
}

void SystemSymbol::paint(QPainter &painter, const QString &name, const QRectF &box, double size,
                         QFont::Weight weight, const QColor &color)
{
    const SymbolDrawing *drawing = find(name);
    // An unknown name draws nothing and leaves the painter untouched.
    if (!drawing)
        return;
    // The glyph fills a square of the font's size; its strokes thicken with the weight as a
    // font's would.
    const QRectF glyph(box.center().x() - size / 2, box.center().y() - size / 2, size, size);
    const QPainterPath path =
        GridShape{directed(outline(name), name, painter.layoutDirection()),
                  QSizeF(gridSide, gridSide)}
            .pathIn(glyph);
    // The stroke width is a share of the glyph size. At size 20, bold and heavier give 2.6,
    // demibold gives 2.2 and anything lighter gives 1.7 logical pixels.
    const double strokeShare = weight >= QFont::Bold ? 0.13 : (weight >= QFont::DemiBold ? 0.11
                                                                                        : 0.085);
    // Saved and restored so the antialiasing hint does not leak into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (drawing->filled) {
        QPainterPath filled = path;
        if (drawing->cutout) {
            // The cutout lines become a round-capped band as wide as a normal stroke. Subtracting
            // the band lets the ground show through the filled shape.
            QPainterPathStroker stroker;
            stroker.setWidth(size * strokeShare);
            stroker.setCapStyle(Qt::RoundCap);
            const QPainterPath cutout = GridShape{
                SVGPath::parseOrEmpty(QString::fromLatin1(drawing->cutout)),
                QSizeF(gridSide, gridSide)}.pathIn(glyph);
            filled = filled.subtracted(stroker.createStroke(cutout));
        }
        painter.fillPath(filled, color);
    } else {
        // Round caps turn very short segments into dots, such as the half-unit strokes of
        // "ellipsis.circle".
        QPen pen(color, size * strokeShare, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.strokePath(path, pen);
    }
    painter.restore();
}

} // namespace tallyro::ui
