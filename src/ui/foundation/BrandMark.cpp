#include "ui/foundation/BrandMark.h"

#include "ui/foundation/GridShape.h"
#include "ui/foundation/SVGPath.h"
#include "ui/foundation/ThemeColor.h"

#include <QPainter>

#include <cmath>

namespace tallyro::ui {

// A "T" whose top-left and bottom-right corners are cut like the action plates, and a tally
// stroke struck across it.
const char *const BrandMark::glyphPath = "M10 5 H35 V14 H24.5 V31 L20.5 35 H15.5 V14 H5 V10 Z";
const char *const BrandMark::barPath = "M5 30 L35 20 V26 L5 36 Z";

BrandMark::BrandMark(double size, QWidget *parent) : ThemedWidget(parent), m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BrandMark::paint(QPainter &painter, const QRectF &square, const ViewEnvironment &environment)
{
    const QSizeF grid(gridSide, gridSide);
    const GridShape glyph{SVGPath::parseOrEmpty(QString::fromLatin1(glyphPath)), grid};
    const GridShape bar{SVGPath::parseOrEmpty(QString::fromLatin1(barPath)), grid};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(glyph.pathIn(square), ThemeColor::ink().resolve(environment));
    painter.fillPath(bar.pathIn(square), ThemeColor::brand().resolve(environment));
    painter.restore();
}

QSize BrandMark::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return QSize(side, side);
}

void BrandMark::paintEvent(QPaintEvent *)
{
    QRectF square(0, 0, m_size, m_size);
    square.moveCenter(QRectF(rect()).center());
    QPainter painter(this);
    paint(painter, square, environment());
}

} // namespace tallyro::ui
