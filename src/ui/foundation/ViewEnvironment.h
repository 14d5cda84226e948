#pragma once

#include <QMetaType>

namespace tallyro::ui {

enum class ColorScheme { light, dark };

// What a view reads from its surroundings when it draws: the appearance, the contrast setting,
// the text scale and the reduce-motion setting. Windows hand it down to their views; a view
// that was never given one draws light, at standard contrast and at scale 1.
struct ViewEnvironment
{
    ColorScheme colorScheme = ColorScheme::light;
    bool increasedContrast = false;
    double textScale = 1.0;
    bool reduceMotion = false;

    bool operator==(const ViewEnvironment &) const = default;
};

} // namespace tallyro::ui

Q_DECLARE_METATYPE(tallyro::ui::ViewEnvironment)
