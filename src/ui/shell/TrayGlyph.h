#pragma once

#include <QColor>
#include <QIcon>

namespace tallyro::shell {

// The tray item's symbol: the brand mark's glyph and bar in a light ink on a dark rounded
// tile, drawn at whatever size the tray asks for. The tile carries its own contrast, so the
// glyph reads on a light panel and a dark one alike, whatever the program's own appearance.
class TrayGlyph {
public:
    static QIcon icon();

    static const QColor ink;
    static const QColor tile;
};

} // namespace tallyro::shell
