#include "ui/shell/ShellText.h"

#include "ui/foundation/PlatformWords.h"

#include <QCoreApplication>

namespace tallyro::shell {

QString shellText(const char *text)
{
    return ui::inLinuxTerms(QCoreApplication::translate("Tallyro", text));
}

QString shortcutText(const QKeySequence &keys)
{
    return keys.toString(QKeySequence::NativeText);
}

} // namespace tallyro::shell
