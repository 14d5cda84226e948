#pragma once

#include <QKeySequence>
#include <QString>

namespace tallyro::shell {

// A fixed interface text of the shell, translated and said in Linux terms.
QString shellText(const char *text);
// A shortcut as the desktop writes it ("Ctrl+R").
QString shortcutText(const QKeySequence &keys);

} // namespace tallyro::shell
