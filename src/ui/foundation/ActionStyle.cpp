/*
 * Supplies the appearance action buttons share: the emphasised body font at the current text
 * scale, 14 by 7 padding and a cut-corner plate.
 */
#include "ui/foundation/ActionStyle.h"

#include "ui/foundation/TLText.h"

namespace tallyro::ui {

ButtonAppearance ActionStyle::plateAppearance(const ViewEnvironment &environment)
{
    ButtonAppearance appearance;
    appearance.font = textFont(TLText::bodyEmphasis, environment.textScale);
    appearance.padding = QMarginsF(14, 7, 14, 7);
    appearance.plate = ButtonPlate::cutCorner;
    return appearance;
}

} // namespace tallyro::ui
