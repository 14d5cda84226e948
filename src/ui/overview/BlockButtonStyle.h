#pragma once

#include "ui/foundation/ButtonStyle.h"

namespace tallyro::ui {

// A summary block as a button: a raised square-cornered surface that takes the hover fill
// while pointed at or pressed, and whose border turns to secondary ink only while pointed at.
class BlockButtonStyle : public ButtonStyle
{
public:
    ButtonAppearance appearance(const ButtonState &state,
                                const ViewEnvironment &environment) const override;
};

} // namespace tallyro::ui
