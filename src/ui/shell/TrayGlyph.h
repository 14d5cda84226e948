#pragma once

#include <QColor>
#include <QIcon>

namespace tallyro::shell {

// The tray item's symbol: the brand mark's glyph and bar in one colour, drawn at whatever
// size the tray asks for.
class TrayGlyph {
public:
    // In the text colour of the application's palette, so that it reads on the tray.
    static QIcon icon();
    static QIcon icon(const QColor &color);
};

} // namespace tallyro::shell
