#pragma once

#include "app/AppearanceMode.h"
#include "ui/foundation/TextSize.h"
#include "ui/foundation/ViewEnvironment.h"

namespace tallyro::ui {

// What a window's views draw with for the user's appearance and text size.
ViewEnvironment windowEnvironment(app::AppearanceMode appearance, TextSize textSize);

} // namespace tallyro::ui
