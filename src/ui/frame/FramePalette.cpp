#include "ui/frame/FramePalette.h"

#include "ui/foundation/ThemeColor.h"

namespace tallyro::ui {

QPalette framePalette(const ViewEnvironment &environment)
{
    const QColor ink = ThemeColor::ink().resolve(environment);
    const QColor secondary = ThemeColor::inkSecondary().resolve(environment);
    const QColor raised = ThemeColor::surfaceRaised().resolve(environment);
    const QColor hover = ThemeColor::surfaceHover().resolve(environment);
    QPalette palette;
    palette.setColor(QPalette::Window, ThemeColor::groundWindow().resolve(environment));
    palette.setColor(QPalette::WindowText, ink);
    palette.setColor(QPalette::Base, raised);
    palette.setColor(QPalette::AlternateBase, hover);
    palette.setColor(QPalette::Button, raised);
    palette.setColor(QPalette::ButtonText, ink);
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::Highlight, hover);
    palette.setColor(QPalette::HighlightedText, ink);
    palette.setColor(QPalette::ToolTipBase, raised);
    palette.setColor(QPalette::ToolTipText, ink);
    palette.setColor(QPalette::PlaceholderText, secondary);
    palette.setColor(QPalette::Mid, ThemeColor::rule().resolve(environment));
    palette.setColor(QPalette::Disabled, QPalette::Text, secondary);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, secondary);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, secondary);
    // Fusion etches disabled texts with a copy in the light colour, white by default, which
    // made disabled menu items brighter than enabled ones on the dark ground.
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    return palette;
}

QPalette checkBoxPalette(QPalette palette, const ViewEnvironment &environment)
{
    constexpr double disabledOpacity = 0.55;
    // The inverse of the darkening Fusion applies to its outline colour.
    constexpr int fusionOutlineDarkening = 140;
    palette.setColor(QPalette::Window,
                     ThemeColor::slate().resolve(environment).lighter(fusionOutlineDarkening));
    // Disabled, a box fades into the ground: faint outline and label, no raised fill.
    const QColor faint = ThemeColor::inkSecondary().resolve(environment, disabledOpacity);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, faint);
    palette.setColor(QPalette::Disabled, QPalette::Text, faint);
    palette.setColor(QPalette::Disabled, QPalette::Base,
                     ThemeColor::groundWindow().resolve(environment));
    palette.setColor(QPalette::Disabled, QPalette::Window,
                     ThemeColor::rule().resolve(environment).lighter(fusionOutlineDarkening));
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    return palette;
}

} // namespace tallyro::ui
