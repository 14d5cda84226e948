#pragma once

#include "ui/foundation/ButtonStyle.h"

namespace tallyro::ui {

// What the primary and the secondary action share: the emphasised body font, the padding and
// the cut-corner plate. Each style adds its colours and how it reacts to its state.
class ActionStyle : public ButtonStyle
{
protected:
    static ButtonAppearance plateAppearance(const ViewEnvironment &environment);
};

} // namespace tallyro::ui
