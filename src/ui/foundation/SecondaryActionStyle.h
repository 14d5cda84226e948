#pragma once

#include "ui/foundation/ActionStyle.h"

namespace tallyro::ui {

// A secondary action: ink text on a raised plate with a rule border; the plate lightens while
// hovered or pressed instead of dimming.
class SecondaryActionStyle : public ActionStyle
{
public:
    ButtonAppearance appearance(const ButtonState &state,
                                const ViewEnvironment &environment) const override;
};

} // namespace tallyro::ui
