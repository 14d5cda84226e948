#pragma once

#include "ui/foundation/ButtonStyle.h"

namespace tallyro::ui {

// The main action of a page or dialog: window-coloured text on an ink plate.
class PrimaryActionStyle : public ButtonStyle
{
public:
    ButtonAppearance appearance(const ButtonState &state,
                                const ViewEnvironment &environment) const override;
};

} // namespace tallyro::ui
