/*
 * Gives a row button a rectangular plate filled with the hover colour at an opacity chosen by its
 * state.
 */
#include "ui/foundation/RowButtonStyle.h"

namespace tallyro::ui {

RowButtonStyle::RowButtonStyle(ThemeColor hoverFill) : m_hoverFill(hoverFill) {}

ButtonAppearance RowButtonStyle::appearance(const ButtonState &state,
                                            const ViewEnvironment &environment) const
{
    ButtonAppearance appearance;
    appearance.plate = ButtonPlate::rectangle;
    double fillOpacity = 0.0;
    // Pressed is checked before hovering, so a row that is both pressed and hovered gets the full
    // 1.0 opacity, and a row at rest gets 0.
    if (state.pressed)
        fillOpacity = 1.0;
    else if (state.hovering)
        fillOpacity = 0.6;
    appearance.plateFill = m_hoverFill.resolve(environment, fillOpacity);
    return appearance;
}

} // namespace tallyro::ui
