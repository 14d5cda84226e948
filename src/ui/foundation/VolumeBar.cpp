/*
 * Draws space added and space freed as two segments on a track whose full width stands for
 * maxVolume bytes. widths is static and needs no widget. paintEvent fills the whole band in a
 * faint rule colour as the track, then lays the two segments over it.
 */
#include "ui/foundation/VolumeBar.h"

#include "ui/foundation/ThemeColor.h"

#include <QPainter>

#include <algorithm>

namespace tallyro::ui {

namespace {

double segmentWidth(std::int64_t bytes, double pointsPerByte)
{
    // Any positive count is widened to at least minimumWidth; zero or negative draws nothing.
    // Example: 0.001 points per byte and 500 bytes gives 0.5, raised to 1.5.
    return bytes > 0 ? std::max(pointsPerByte * double(bytes), VolumeBar::minimumWidth) : 0.0;
}

} // namespace

VolumeBar::VolumeBar(std::int64_t added, std::int64_t freed, std::int64_t maxVolume,
                     double height, QWidget *parent)
    : BarView(height, parent), m_added(added), m_freed(freed), m_maxVolume(maxVolume)
{
}

void VolumeBar::setValues(std::int64_t added, std::int64_t freed, std::int64_t maxVolume)
{
    m_added = added;
    m_freed = freed;
    m_maxVolume = maxVolume;
    update();
}

VolumeBar::Widths VolumeBar::widths(std::int64_t added, std::int64_t freed,
                                    std::int64_t maxVolume, double width)
{
    // Without a positive maxVolume the scale is 0, so every positive count draws at exactly
    // minimumWidth.
    const double pointsPerByte = maxVolume >= 1 ? width / double(maxVolume) : 0.0;
    return {segmentWidth(added, pointsPerByte), segmentWidth(freed, pointsPerByte)};
}

void VolumeBar::paintEvent(QPaintEvent *)
{
    const QRectF area = band();
    const Widths parts = widths(m_added, m_freed, m_maxVolume, area.width());
    const ViewEnvironment &look = environment();
    QPainter painter(this);
    painter.fillRect(area, ThemeColor::rule().resolve(look, 0.45));
    fillSegments(painter, {{parts.added, ThemeColor::growthFill().resolve(look)},
                           {parts.freed, ThemeColor::reductionFill().resolve(look)}});
}

} // namespace tallyro::ui
