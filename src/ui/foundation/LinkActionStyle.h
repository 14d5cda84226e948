#pragma once

#include "ui/foundation/ButtonStyle.h"

namespace tallyro::ui {

// A text-only action, underlined while the pointer is over it.
class LinkActionStyle : public ButtonStyle
{
public:
    ButtonAppearance appearance(const ButtonState &state,
                                const ViewEnvironment &environment) const override;
};

} // namespace tallyro::ui
