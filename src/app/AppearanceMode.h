#pragma once

#include "history/StoredWords.h"
#include "ui/foundation/ViewEnvironment.h"

#include <QString>

#include <array>
#include <optional>

namespace tallyro::platform {
class UserDefaults;
}

namespace tallyro::app {

enum class AppearanceMode { dark, light, system };

inline constexpr std::array allAppearanceModes{AppearanceMode::dark, AppearanceMode::light,
                                               AppearanceMode::system};

inline constexpr history::StoredWordTable<AppearanceMode, 3> appearanceModeWords{{
    {AppearanceMode::dark, u"dark"},
    {AppearanceMode::light, u"light"},
    {AppearanceMode::system, u"system"},
}};

inline QString storedWord(AppearanceMode mode)
{
    return history::storedWordIn(appearanceModeWords, mode);
}

// The stored "appearance": an exact "light" or "system", anything else (missing included)
// is dark. Read before the model exists, so that the first window already has it.
AppearanceMode storedAppearance(const platform::UserDefaults &defaults);

// The colours an appearance draws in: "System" draws what the desktop asks for.
ui::ColorScheme colorScheme(AppearanceMode mode);

} // namespace tallyro::app
