#include "ui/frame/WindowEnvironment.h"

namespace tallyro::ui {

ViewEnvironment windowEnvironment(app::AppearanceMode appearance, TextSize textSize)
{
    ViewEnvironment environment;
    environment.colorScheme =
        appearance == app::AppearanceMode::dark ? ColorScheme::dark : ColorScheme::light;
    environment.textScale = textSizeFactor(textSize);
    return environment;
}

} // namespace tallyro::ui
