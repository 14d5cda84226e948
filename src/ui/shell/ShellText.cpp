/*
 * Formats a key sequence in the platform's native notation.
 */
#include "ui/shell/ShellText.h"

namespace tallyro::shell {

QString shortcutText(const QKeySequence &keys)
{
    return keys.toString(QKeySequence::NativeText);
}

} // namespace tallyro::shell
