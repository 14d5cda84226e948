#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>

class QPainter;
class QRectF;

namespace tallyro::ui {

// The application's icon: the brand mark in its dark colours on a cut-corner plate, so it
// reads on light and dark panels alike. The scalable file, the bitmaps and the window icon
// are all drawn from the same layers.
class AppIcon
{
public:
    // The square sizes, in pixels, that desktops ask an icon theme for.
    static const QList<int> &bitmapSides();

    // The icon as an SVG document on the brand mark's 40 × 40 grid.
    static QByteArray svg();
    // The icon drawn into a transparent square image of `side` pixels.
    static QImage image(int side);
    // Every bitmap size, for the windows' title bars and task switchers.
    static QIcon icon();

    static void paint(QPainter &painter, const QRectF &square);
};

} // namespace tallyro::ui
