/*
 * Stores the main window's geometry under a single settings key and reads it back. `write` joins
 * x, y, width and height with commas. `read` parses that text again and gives none when anything
 * does not match.
 */
#include "ui/frame/SavedWindowGeometry.h"

#include "platform/UserDefaults.h"

#include <QStringList>

#include <array>

namespace tallyro::ui {

std::optional<QRect> SavedWindowGeometry::read(const platform::UserDefaults &defaults)
{
    const std::optional<QString> text = defaults.text(key);
    if (!text)
        return std::nullopt;
    const QStringList parts = text->split(QLatin1Char(','));
    // Anything other than exactly four fields is rejected before any parsing, such as "10,20,800"
    // or "1,2,3,4,5".
    if (parts.size() != 4)
        return std::nullopt;
    std::array<int, 4> numbers{};
    for (qsizetype index = 0; index < parts.size(); ++index) {
        bool ok = false;
        numbers[std::size_t(index)] = parts[index].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect geometry(numbers[0], numbers[1], numbers[2], numbers[3]);
    // A zero or negative size, such as "0,0,0,600", is rejected, while a negative x or y is kept.
    if (geometry.width() <= 0 || geometry.height() <= 0)
        return std::nullopt;
    return geometry;
}

void SavedWindowGeometry::write(platform::UserDefaults &defaults, const QRect &geometry)
{
    defaults.setText(key, QStringLiteral("%1,%2,%3,%4")
                              .arg(geometry.x())
                              .arg(geometry.y())
                              .arg(geometry.width())
                              .arg(geometry.height()));
}

} // namespace tallyro::ui
