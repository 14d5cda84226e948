/*
 * Paints a drive's parts as one horizontal bar. Segment widths come from
 * SpaceBreakdown::segmentWidths at each paint, so the bar rescales with the widget's width, and
 * each segment is filled by paintSpaceFill.
 */
#include "ui/locations/SpaceBar.h"

#include "ui/locations/SpaceFillShape.h"

#include <QPainter>

#include <cmath>

namespace tallyro::ui {

SpaceBar::SpaceBar(std::vector<SpaceBreakdown::Part> parts, std::int64_t total, double height,
                   QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative), m_parts(std::move(parts)),
      m_total(total), m_height(height)
{
    // The bar stretches across its row but keeps a fixed height. sizeHint rounds that height up,
    // so 8 gives 8 and 8.5 gives 9.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SpaceBar::sizeHint() const
{
    return QSize(240, int(std::ceil(m_height)));
}

void SpaceBar::paintEvent(QPaintEvent *)
{
    std::vector<std::int64_t> bytes;
    for (const SpaceBreakdown::Part &part : m_parts)
        bytes.push_back(part.bytes);
    const std::vector<double> widths = SpaceBreakdown::segmentWidths(bytes, m_total, width());
    QPainter painter(this);
    double x = 0;
    for (std::size_t index = 0; index < m_parts.size(); ++index) {
        paintSpaceFill(painter, QRectF(x, 0, widths[index], height()), m_parts[index],
                       environment());
        // Each segment starts after the previous one plus the gap. Minimum widths can push the
        // total past width(), and the last segments then run past the right edge.
        x += widths[index] + SpaceBreakdown::segmentGap;
    }
}

} // namespace tallyro::ui
