#pragma once

#include <QLatin1StringView>

namespace tallyro::ui {

// Where Qt's bridge answers for every accessible object, each on a path of its own below, on
// the connection it names so.
inline constexpr QLatin1StringView objectsPath("/org/a11y/atspi/accessible");
inline constexpr QLatin1StringView bridgeConnectionName("a11y");

} // namespace tallyro::ui
