#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace tallyro::history {

// A byte count's magnitude in decimal units ("1.5 MB", "1.23 TB", "999 bytes"); the sign is
// never shown. Rounds to nearest with ties to even.
QString formatBytes(std::int64_t bytes, const QLocale &locale = QLocale());

// A signed amount in words for spoken descriptions: "no change", "plus 2 KB", "minus 1 byte".
QString signedChangePhrase(std::int64_t bytes, const QLocale &locale = QLocale());

} // namespace tallyro::history
