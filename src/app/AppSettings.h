#pragma once

#include "app/AppearanceMode.h"
#include "ui/foundation/TextSize.h"

#include <QString>

#include <array>

namespace tallyro::platform {
class UserDefaults;
}

namespace tallyro::app {

// The settings the model keeps in the user defaults: their keys and how each is read. A
// missing or unusable value reads as the setting's default.
struct AppSettings {
    static inline const QString appearanceKey = QStringLiteral("appearance");
    static inline const QString textSizeKey = QStringLiteral("textSize");
    static inline const QString checkIntervalKey = QStringLiteral("checkInterval");
    static inline const QString checksPausedKey = QStringLiteral("checksPaused");
    static inline const QString showsMenuBarItemKey = QStringLiteral("showsMenuBarItem");
    static inline const QString miniWindowKeepsOnTopKey = QStringLiteral("miniWindowKeepsOnTop");
    static inline const QString opensQuietlyAtLoginKey = QStringLiteral("opensQuietlyAtLogin");
    static inline const QString showsEstimatesKey = QStringLiteral("showsEstimates");
    static inline const QString startupSetupCompletedKey =
        QStringLiteral("startupSetupCompleted");

    // Minutes between automatic checks, in the order the settings offer them.
    static constexpr std::array<int, 4> checkIntervalChoices{5, 15, 30, 60};
    static constexpr int defaultCheckInterval = 5;

    AppearanceMode appearance = AppearanceMode::dark;
    ui::TextSize textSize = ui::TextSize::standard;
    int checkInterval = defaultCheckInterval;
    bool checksPaused = false;
    bool showsMenuBarItem = true;
    bool miniWindowKeepsOnTop = false;
    bool opensQuietlyAtLogin = false;
    bool showsEstimates = false;

    static AppSettings read(const platform::UserDefaults &defaults);
    static bool startupSetupCompleted(const platform::UserDefaults &defaults);

    // One of the choices as it is; any other number is the default. A zero or negative
    // interval would run one check after another with no pause.
    static int acceptedCheckInterval(std::int64_t minutes);
};

} // namespace tallyro::app
