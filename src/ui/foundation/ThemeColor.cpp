/*
 * Picks a palette colour's hex value for the environment's scheme and contrast, and unpacks it
 * into a QColor at a given opacity.
 */
#include "ui/foundation/ThemeColor.h"

namespace tallyro::ui {

std::uint32_t ThemeColor::value(const ViewEnvironment &environment) const
{
    const bool increased = environment.increasedContrast;
    if (environment.colorScheme == ColorScheme::dark)
        return increased && darkIncreased ? *darkIncreased : dark;
    return increased && lightIncreased ? *lightIncreased : light;
}

QColor ThemeColor::resolve(const ViewEnvironment &environment, double opacity) const
{
    const std::uint32_t rgb = value(environment);
    // Unpacks 0xRRGGBB. For 0x172C35 this gives red 0x17, green 0x2C and blue 0x35; bits above the
    // low 24 are ignored.
    QColor color = QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace tallyro::ui
