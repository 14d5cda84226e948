#pragma once

#include <QString>

namespace tallyro::ui {

// The symbol of a file by its last extension, case ignored: "film", "photo", "waveform",
// "archivebox", "doc.richtext", code, "cylinder", or "doc" for anything else.
QString fileKindSymbol(const QString &fileName);

} // namespace tallyro::ui
