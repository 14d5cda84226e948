#pragma once

#include <QString>

namespace tallyro::platform {

// The path made absolute against the working directory, without "." or ".." components,
// doubled separators or a trailing separator: the one form in which paths are stored and
// compared.
QString cleanAbsolutePath(const QString &path);

} // namespace tallyro::platform
