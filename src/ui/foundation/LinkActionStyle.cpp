#include "ui/foundation/LinkActionStyle.h"

#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"

namespace tallyro::ui {

ButtonAppearance LinkActionStyle::appearance(const ButtonState &state,
                                             const ViewEnvironment &environment) const
{
    ButtonAppearance appearance;
    QFont font = textFont(TLText::secondary, environment.textScale);
    font.setWeight(QFont::DemiBold);
    font.setUnderline(state.hovering);
    appearance.font = font;
    appearance.labelColor = ThemeColor::ink().resolve(environment);
    // Links ignore the enabled state: only the two action styles dim when disabled.
    appearance.opacity = state.pressed ? 0.7 : 1.0;
    return appearance;
}

} // namespace tallyro::ui
