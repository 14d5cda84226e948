#pragma once

#include <QString>

namespace tallyro::platform {

// The folder that holds the history database: $XDG_DATA_HOME/Tallyro
// (~/.local/share/Tallyro when the variable is unset). It is not created here.
QString defaultDataFolder();

} // namespace tallyro::platform
