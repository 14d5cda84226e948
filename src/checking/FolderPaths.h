#pragma once

#include <QString>

#include <optional>

namespace tallyro::checking {

// The path below `folder` relative to it ("" for the folder itself); absent when the path
// is not at or below it.
std::optional<QString> pathBelow(const QString &path, const QString &folder);

// `relative` placed under `folder`; the folder itself for an empty one.
QString joinedPath(const QString &folder, const QString &relative);

} // namespace tallyro::checking
