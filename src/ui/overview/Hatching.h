#pragma once

#include <QPainterPath>
#include <QRectF>

namespace tallyro::ui {

// Parallel lines rising at 45 degrees across a rectangle, `spacing` apart horizontally;
// the marks of estimated history. The lines reach past the rectangle, so every user clips.
class Hatching {
public:
    explicit Hatching(double spacing);

    double spacing() const { return m_spacing; }
    QPainterPath path(const QRectF &rect) const;

private:
    double m_spacing;
};

} // namespace tallyro::ui
