/*
 * Fills a default ViewEnvironment with the colour scheme for the appearance and the scale factor
 * for the text size.
 */
#include "ui/frame/WindowEnvironment.h"

namespace tallyro::ui {

ViewEnvironment windowEnvironment(app::AppearanceMode appearance, TextSize textSize)
{
    ViewEnvironment environment;
    environment.colorScheme = app::colorScheme(appearance);
    environment.textScale = textSizeFactor(textSize);
    return environment;
}

} // namespace tallyro::ui
