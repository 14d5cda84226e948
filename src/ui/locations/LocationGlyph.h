#pragma once

#include "history/LocationKind.h"

#include <QString>

namespace tallyro::ui {

// The symbol of a location: a drive for a whole drive, a folder otherwise.
inline QString locationGlyph(history::LocationKind kind)
{
    return kind == history::LocationKind::volume ? QStringLiteral("externaldrive")
                                                 : QStringLiteral("folder");
}

} // namespace tallyro::ui
