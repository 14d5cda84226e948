#pragma once

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace tallyro::testing {

// The pixels the widget paints of itself in `direction`, without a background.
inline QImage paintedAlone(QWidget &widget, Qt::LayoutDirection direction)
{
    widget.setLayoutDirection(direction);
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The first and last columns holding a pixel that passes `counts`; {width, -1} when none does.
inline std::pair<int, int> columnsOf(const QImage &image,
                                     const std::function<bool(QRgb)> &counts)
{
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (counts(image.pixel(x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// The first and last columns holding any ink.
inline std::pair<int, int> inkedColumns(const QImage &image)
{
    return columnsOf(image, [](QRgb pixel) { return qAlpha(pixel) != 0; });
}

} // namespace tallyro::testing
