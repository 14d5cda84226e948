#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tallyro::testing {

// WCAG's relative luminance and contrast ratio.
inline double relativeLuminance(const QColor &color)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
           + 0.0722 * channel(color.blueF());
}

inline double contrastRatio(const QColor &first, const QColor &second)
{
    const double one = relativeLuminance(first);
    const double other = relativeLuminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// What keyboard focus changes in the window around a control: the pixels whose colour
// changed by a contrast of at least 3:1 against what they showed before.
struct FocusChange
{
    static constexpr double minimumContrast = 3.0;

    int strongPixels = 0;
    // Of them, those on the control itself, where its text is.
    int strongOnControl = 0;
    // The length of a line once round the control.
    int perimeter = 0;
    // Whether the control kept the focus it was given.
    bool tookFocus = false;

    // At least as much as a line once round the control, at the contrast asked for.
    bool isVisible() const { return strongPixels >= perimeter; }
};

// The window around `control` as it looks now, and where the control lies in that picture.
struct FocusPicture
{
    QImage image;
    QRect control;
};

inline FocusPicture pictureAround(QWidget &control)
{
    constexpr int margin = 6;
    QWidget &window = *control.window();
    QApplication::processEvents();
    QApplication::processEvents();
    const QRect placed(control.mapTo(&window, QPoint()), control.size());
    const QRect area = placed.adjusted(-margin, -margin, margin, margin) & window.rect();
    return {window.grab(area).toImage().convertToFormat(QImage::Format_RGB32),
            placed.translated(-area.topLeft())};
}

// Gives `control` the focus as `reason` does and measures what changed around it. The control
// is focused once first, so that a scroll area has brought it into view before the pictures.
inline FocusChange measureFocus(QWidget &control, Qt::FocusReason reason = Qt::TabFocusReason)
{
    control.setFocus(reason);
    control.clearFocus();
    const FocusPicture before = pictureAround(control);
    control.setFocus(reason);
    const FocusPicture after = pictureAround(control);
    FocusChange change;
    change.perimeter = 2 * (control.width() + control.height());
    change.tookFocus = control.hasFocus();
    if (before.image.size() != after.image.size())
        return change;
    for (int y = 0; y < before.image.height(); ++y) {
        for (int x = 0; x < before.image.width(); ++x) {
            if (contrastRatio(before.image.pixelColor(x, y), after.image.pixelColor(x, y))
                < FocusChange::minimumContrast)
                continue;
            ++change.strongPixels;
            if (before.control.contains(x, y))
                ++change.strongOnControl;
        }
    }
    return change;
}

} // namespace tallyro::testing
