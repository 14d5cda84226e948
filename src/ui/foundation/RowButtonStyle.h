#pragma once

#include "ui/foundation/ButtonStyle.h"
#include "ui/foundation/ThemeColor.h"

namespace tallyro::ui {

// A whole list row as a button: the row keeps its own content and gains a fill while hovered
// or pressed.
class RowButtonStyle : public ButtonStyle
{
public:
    explicit RowButtonStyle(ThemeColor hoverFill = ThemeColor::surfaceHover());

    ButtonAppearance appearance(const ButtonState &state,
                                const ViewEnvironment &environment) const override;

private:
    ThemeColor m_hoverFill;
};

} // namespace tallyro::ui
