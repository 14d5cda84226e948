#pragma once

#include <Qt>

#include <optional>

class QWidget;

namespace tallyro::ui {

// A width that grows with the text scale: either fixed (`width` wins when both are given) or
// a minimum with no maximum. The height is left alone.
struct ScaledFrame
{
    struct Widths
    {
        std::optional<double> fixed;
        std::optional<double> minimum;

        bool operator==(const Widths &) const = default;
    };

    std::optional<double> width;
    std::optional<double> minWidth;
    Qt::Alignment alignment = Qt::AlignCenter;

    Widths widths(double scale) const;
    // Sets the widget's width limits (rounded up to whole pixels) for a text scale.
    void apply(QWidget &widget, double scale) const;
};

} // namespace tallyro::ui
