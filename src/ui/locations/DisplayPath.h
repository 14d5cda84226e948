#pragma once

#include <QDir>
#include <QString>

namespace tallyro::ui {

// A path as the rows show it: the home folder itself as "~", a path inside it as "~/…",
// every other path unchanged. Accessibility labels keep the full path.
QString displayPath(const QString &path, const QString &home = QDir::homePath());

} // namespace tallyro::ui
