#pragma once

#include "platform/Volume.h"
#include "platform/Volumes.h"

#include <QString>

#include <optional>
#include <vector>

namespace tallyro::platform {

// The text under which a volume is known in the history across mounts: its UUID, else
// "fingerprint:" + name + "|" + total capacity + "|" + creation time in whole seconds (or "?"),
// else the system's fallback identity of the file system. Absent when it has none of them.
std::optional<QString> volumeIdentifier(const Volume &volume);
// The identifier of the volume that holds an existing path, as the volumes tell it now; absent
// where none holds it, it didn't answer or it has none.
std::optional<QString> volumeIdentifierHolding(const QString &path, const Volumes &volumes);

// Whether a volume may carry the identifier, judged by what is known before its file system
// is asked (its UUID, its name and its type), so that a look-up asks no other volume. One
// whose device did not answer may carry any.
bool mayCarryIdentifier(const Volume &listed, const QString &identifier);

// The mounted volumes, covered ones included, in mount order, that answer and carry the
// identifier: every mount of that drive. Only those that may carry it are asked.
std::vector<Volume> mountedWithIdentifier(const QString &identifier, const Volumes &volumes);

} // namespace tallyro::platform
