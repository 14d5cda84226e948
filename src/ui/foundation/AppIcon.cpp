/*
 * Draws the application icon from three layers in order: a plate in the window ground's dark
 * colour, then the brand glyph and bar in their dark colours, scaled onto the plate. The same
 * layer list feeds svg, which writes each layer as a path element, and paint, which parses and
 * fills each path. image renders paint into a transparent bitmap, and icon collects one bitmap for
 * each size in bitmapSides.
 */
#include "ui/foundation/AppIcon.h"

#include "ui/foundation/BrandMark.h"
#include "ui/foundation/GridShape.h"
#include "ui/foundation/SVGPath.h"
#include "ui/foundation/ThemeColor.h"

#include <QPainter>
#include <QPixmap>

#include <array>
#include <cstdint>

namespace tallyro::ui {

namespace {

// The plate repeats the mark's two cut corners at the size of the whole grid.
const char *const platePath = "M1 7 L7 1 H39 V33 L33 39 H1 Z";
// The mark sits on the plate at three quarters of its size, centred.
constexpr double markScale = 0.75;
// Centres the shrunken mark: on the 40-unit grid, 40 × 0.25 / 2 gives an offset of 5 on each axis.
constexpr double markOffset = BrandMark::gridSide * (1 - markScale) / 2;

// A path in grid units, a colour as an RGB integer, and whether the path goes through the mark
// transform.
struct Layer {
    const char *path;
    std::uint32_t colour;
    bool onMark;
};

std::array<Layer, 3> layers()
{
    const ThemeColor plate = ThemeColor::groundWindow();
    // Later layers paint over earlier ones, so the plate comes first.
    return {{{platePath, plate.dark, false},
             {BrandMark::glyphPath, ThemeColor::ink().dark, true},
             {BrandMark::barPath, ThemeColor::brand().dark, true}}};
}

QTransform markTransform()
{
    // A point (x, y) maps to (0.75x + 5, 0.75y + 5): it is scaled first, then shifted.
    return QTransform(markScale, 0, 0, markScale, markOffset, markOffset);
}

} // namespace

const QList<int> &AppIcon::bitmapSides()
{
    static const QList<int> sides{16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sides;
}

QByteArray AppIcon::svg()
{
    const int side = int(BrandMark::gridSide);
    QByteArray document = QStringLiteral(
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                              "height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
                              .arg(side)
                              .toUtf8();
    // In SVG, translate followed by scale applies the scale first, matching markTransform.
    const QString mark = QStringLiteral(" transform=\"translate(%1 %1) scale(%2)\"")
                             .arg(markOffset)
                             .arg(markScale);
    for (const Layer &layer : layers()) {
        document += QStringLiteral("  <path d=\"%1\" fill=\"%2\"%3/>\n")
                        .arg(QString::fromLatin1(layer.path),
                             QColor::fromRgb(layer.colour).name(),
                             layer.onMark ? mark : QString())
                        .toUtf8();
    }
    return document + "</svg>\n";
}

void AppIcon::paint(QPainter &painter, const QRectF &square)
{
    const QTransform toSquare = GridShape::fit(QSizeF(BrandMark::gridSide, BrandMark::gridSide),
                                               square);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Layer &layer : layers()) {
        const QPainterPath path = SVGPath::parseOrEmpty(QString::fromLatin1(layer.path));
        // The product applies the mark transform first and then the fit into the square.
        const QTransform transform = layer.onMark ? markTransform() * toSquare : toSquare;
        painter.fillPath(transform.map(path), QColor::fromRgb(layer.colour));
    }
    painter.restore();
}

QImage AppIcon::image(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // Cleared to transparent so the pixels outside the plate's cut corners stay empty.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(0, 0, side, side));
    return image;
}

QIcon AppIcon::icon()
{
    QIcon icon;
    // Each size is drawn on its own rather than scaled from one bitmap.
    for (const int side : bitmapSides())
        icon.addPixmap(QPixmap::fromImage(image(side)));
    return icon;
}

} // namespace tallyro::ui
