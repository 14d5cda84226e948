/*
 * Styles a secondary action on top of ActionStyle's plate: an ink label and a rule border, a plate
 * colour that switches on hover or press, and the whole button faded to 0.45 when it is not
 * enabled.
 */
#include "ui/foundation/SecondaryActionStyle.h"

#include "ui/foundation/ThemeColor.h"

namespace tallyro::ui {

ButtonAppearance SecondaryActionStyle::appearance(const ButtonState &state,
                                                  const ViewEnvironment &environment) const
{
    // Any fields not set below keep the values that plateAppearance gives.
    ButtonAppearance appearance = plateAppearance(environment);
    appearance.labelColor = ThemeColor::ink().resolve(environment);
    const ThemeColor plate = state.hovering || state.pressed ? ThemeColor::surfaceHover()
                                                             : ThemeColor::surfaceRaised();
    appearance.plateFill = plate.resolve(environment);
    appearance.border = ThemeColor::rule().resolve(environment);
    // state.enabled is false both for a disabled button and for a resting one, so both are faded.
    appearance.opacity = state.enabled ? 1.0 : 0.45;
    return appearance;
}

} // namespace tallyro::ui
