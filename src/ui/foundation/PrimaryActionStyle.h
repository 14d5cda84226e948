#pragma once

#include "ui/foundation/ActionStyle.h"

namespace tallyro::ui {

// The main action of a page or dialog: window-coloured text on an ink plate.
class PrimaryActionStyle : public ActionStyle
{
public:
    ButtonAppearance appearance(const ButtonState &state,
                                const ViewEnvironment &environment) const override;
};

} // namespace tallyro::ui
