#pragma once

#include <QString>
#include <QStringList>

namespace tallyro::checking {

// The components of an absolute path once "." and ".." are resolved: "/" first, then each
// name; a trailing slash adds none.
QStringList standardizedPathComponents(const QString &path);

} // namespace tallyro::checking
