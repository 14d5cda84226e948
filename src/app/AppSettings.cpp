/*
 * Reads the stored settings out of the user defaults, and turns an appearance mode into the colour
 * scheme to draw with. Each setting has its own fallback, so a missing or unusable value never
 * stops the others from loading. The stored check interval is kept only when it is one of the
 * offered choices.
 */
#include "app/AppSettings.h"

#include "platform/DesktopColorScheme.h"
#include "platform/UserDefaults.h"

#include <algorithm>

namespace tallyro::app {

ui::ColorScheme colorScheme(AppearanceMode mode)
{
    // Only system mode asks the desktop, and it asks on every call, so the result follows the
    // desktop's current preference.
    const bool isDark = mode == AppearanceMode::dark
        || (mode == AppearanceMode::system && platform::DesktopColorScheme::instance().prefersDark());
    return isDark ? ui::ColorScheme::dark : ui::ColorScheme::light;
}

AppearanceMode storedAppearance(const platform::UserDefaults &defaults)
{
    const QString word = defaults.text(AppSettings::appearanceKey).value_or(QString());
    // A missing key reads as an empty word, and any word not in the table (a misspelt one, for
    // example) falls back to dark.
    return history::valueForStoredWord(appearanceModeWords, word).value_or(AppearanceMode::dark);
}

AppSettings AppSettings::read(const platform::UserDefaults &defaults)
{
    AppSettings settings;
    settings.appearance = storedAppearance(defaults);
    // Unparsable or missing text reads as the standard size.
    settings.textSize = ui::textSizeFromRawValue(defaults.text(textSizeKey).value_or(QString()))
                            .value_or(ui::TextSize::standard);
    // A missing interval reads as 0, which is not a choice, so it becomes the default of 5
    // minutes.
    settings.checkInterval = acceptedCheckInterval(defaults.integer(checkIntervalKey).value_or(0));
    settings.checksPaused = defaults.boolean(checksPausedKey).value_or(false);
    // Unlike the other flags, this one is on unless it was stored as false.
    settings.showsMenuBarItem = defaults.boolean(showsMenuBarItemKey).value_or(true);
    settings.miniWindowKeepsOnTop = defaults.boolean(miniWindowKeepsOnTopKey).value_or(false);
    settings.opensQuietlyAtLogin = defaults.boolean(opensQuietlyAtLoginKey).value_or(false);
    settings.showsEstimates = defaults.boolean(showsEstimatesKey).value_or(false);
    return settings;
}

bool AppSettings::startupSetupCompleted(const platform::UserDefaults &defaults)
{
    return defaults.boolean(startupSetupCompletedKey).value_or(false);
}

int AppSettings::acceptedCheckInterval(std::int64_t minutes)
{
    // For example, 15 is kept, while 10 or -5 give 5. The cast below only ever sees one of the
    // listed choices, all of which fit an int.
    const bool offered = std::find(checkIntervalChoices.begin(), checkIntervalChoices.end(),
                                   minutes)
        != checkIntervalChoices.end();
    return offered ? static_cast<int>(minutes) : defaultCheckInterval;
}

} // namespace tallyro::app
