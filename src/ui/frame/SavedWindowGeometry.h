#pragma once

#include <QRect>
#include <QString>

#include <optional>

namespace tallyro::platform {
class UserDefaults;
}

namespace tallyro::ui {

// The main window's last normal (not maximised) geometry in the user's settings, as
// "x,y,width,height" in logical pixels.
class SavedWindowGeometry {
public:
    static inline const QString key = QStringLiteral("TallyroMainWindow");

    // None when missing or not four integers with a positive width and height.
    static std::optional<QRect> read(const platform::UserDefaults &defaults);
    static void write(platform::UserDefaults &defaults, const QRect &geometry);
};

} // namespace tallyro::ui
