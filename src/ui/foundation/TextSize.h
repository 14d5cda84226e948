#pragma once

#include <QString>

#include <array>
#include <optional>

namespace tallyro::ui {

// The user's text-size setting; every font of the type scale is multiplied by its factor.
enum class TextSize { standard, large, extraLarge };

// All cases, in the order the settings list them.
inline constexpr std::array<TextSize, 3> allTextSizes{
    TextSize::standard, TextSize::large, TextSize::extraLarge};

double textSizeFactor(TextSize size);

// The stored name of a setting: "standard", "large" or "extraLarge".
QString textSizeRawValue(TextSize size);

// Reads a stored name back; any other text gives no value.
std::optional<TextSize> textSizeFromRawValue(const QString &rawValue);

} // namespace tallyro::ui
