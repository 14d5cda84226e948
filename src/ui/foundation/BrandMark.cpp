#include "ui/foundation/BrandMark.h"

#include "ui/foundation/GridShape.h"
#include "ui/foundation/SVGPath.h"
#include "ui/foundation/ThemeColor.h"

#include <QPainter>

#include <cmath>

namespace tallyro::ui {

// A "T" with its top-left corner cut and, beside its stem, a brand-red bar with its
// bottom-right corner cut: together the two cuts of the action plates, and a bar of a chart.
const char *const BrandMark::glyphPath = "M9 5 H35 V13 H24 V35 H16 V13 H5 V9 Z";
const char *const BrandMark::barPath = "M27 35 V20 H35 V31 L31 35 Z";

BrandMark::BrandMark(double size, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative), m_size(size)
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
