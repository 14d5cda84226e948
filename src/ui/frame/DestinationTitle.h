#pragma once

#include "app/Destination.h"

#include <QString>

namespace tallyro::ui {

// The page's name as the band, the "Go to" menu and the menu commands show it.
QString destinationTitle(app::Destination destination);

// The page's shortcut as the platform writes it, for example "Ctrl+1".
QString destinationShortcutText(app::Destination destination);

} // namespace tallyro::ui
