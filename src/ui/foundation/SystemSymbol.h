#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace tallyro::ui {

// The small line symbols the interface names by their system symbol names ("folder",
// "externaldrive", "plus", ...), drawn from our own path strings on a 20 × 20 grid so they
// look the same on every desktop. A name without a drawing draws nothing.
class SystemSymbol
{
public:
    // The outline on the 20 × 20 grid; empty for an unknown name.
    static QPainterPath outline(const QString &name);
    static bool exists(const QString &name);
    // Every name that has a drawing.
    static QStringList names();

    // The symbol alone on a transparent square of `size` logical pixels, for icons.
    static QPixmap pixmap(const QString &name, double size, const QColor &color,
                          double devicePixelRatio);
    // Draws the symbol as a glyph of a font of `size` logical pixels and `weight`, centred in
    // `box`.
    static void paint(QPainter &painter, const QString &name, const QRectF &box, double size,
                      QFont::Weight weight, const QColor &color);
};

} // namespace tallyro::ui
