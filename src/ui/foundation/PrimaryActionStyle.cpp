/*
 * Builds the primary button's look from the shared plate appearance, with a window-coloured label
 * on an ink plate.
 */
#include "ui/foundation/PrimaryActionStyle.h"

#include "ui/foundation/ThemeColor.h"

namespace tallyro::ui {

ButtonAppearance PrimaryActionStyle::appearance(const ButtonState &state,
                                                const ViewEnvironment &environment) const
{
    ButtonAppearance appearance = plateAppearance(environment);
    appearance.labelColor = ThemeColor::groundWindow().resolve(environment);
    appearance.plateFill = ThemeColor::ink().resolve(environment);
    // Disabled dims to 0.4 whatever the press; an enabled press dims to 0.82.
    if (!state.enabled)
        appearance.opacity = 0.4;
    else
        appearance.opacity = state.pressed ? 0.82 : 1.0;
    return appearance;
}

} // namespace tallyro::ui
