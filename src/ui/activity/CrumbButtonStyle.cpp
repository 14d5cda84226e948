/*
 * Styles a crumb. The current crumb uses emphasised body text in primary ink, the others plain
 * body text in secondary ink. Both scale with the environment's text scale and drop to 0.7 opacity
 * while pressed.
 */
#include "ui/activity/CrumbButtonStyle.h"

#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"

namespace tallyro::ui {

ButtonAppearance CrumbButtonStyle::appearance(const ButtonState &state,
                                              const ViewEnvironment &environment) const
{
    ButtonAppearance appearance;
    appearance.font =
        textFont(m_isCurrent ? TLText::bodyEmphasis : TLText::body, environment.textScale);
    const ThemeColor color = m_isCurrent ? ThemeColor::ink() : ThemeColor::inkSecondary();
    appearance.labelColor = color.resolve(environment);
    appearance.opacity = state.pressed ? 0.7 : 1.0;
    return appearance;
}

} // namespace tallyro::ui
