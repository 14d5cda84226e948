#pragma once

#include <QKeySequence>
#include <QString>

namespace tallyro::shell {

// A shortcut as the desktop writes it ("Ctrl+R").
QString shortcutText(const QKeySequence &keys);

} // namespace tallyro::shell
