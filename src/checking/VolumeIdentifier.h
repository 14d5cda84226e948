#pragma once

#include "platform/Volume.h"

#include <QString>

#include <optional>

namespace tallyro::checking {

// The text under which a volume is known in the history across mounts: its UUID, else
// "fingerprint:" + name + "|" + total capacity + "|" + creation time in whole seconds (or "?").
// A volume with neither a UUID nor a name has none.
std::optional<QString> volumeIdentifier(const platform::Volume &volume);

} // namespace tallyro::checking
