/*
 * Gives a summary block used as a button a rectangular plate whose fill and border follow the
 * hover and press state, resolved from theme colours in the given environment.
 */
#include "ui/overview/BlockButtonStyle.h"

#include "ui/foundation/ThemeColor.h"

namespace tallyro::ui {

ButtonAppearance BlockButtonStyle::appearance(const ButtonState &state,
                                              const ViewEnvironment &environment) const
{
    ButtonAppearance appearance;
    appearance.plate = ButtonPlate::rectangle;
    const bool highlighted = state.hovering || state.pressed;
    appearance.plateFill = (highlighted ? ThemeColor::surfaceHover() : ThemeColor::surfaceRaised())
                               .resolve(environment);
    // Pressing changes the fill only.
    appearance.border =
        (state.hovering ? ThemeColor::inkSecondary() : ThemeColor::rule()).resolve(environment);
    return appearance;
}

} // namespace tallyro::ui
