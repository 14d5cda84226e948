/*
 * Rewrites text phrase by phrase in table order, so a longer phrase changes before a shorter one
 * it contains.
 */
#include "ui/foundation/PlatformWords.h"

namespace tallyro::ui {

QString inLinuxTerms(QString text)
{
    for (const PlatformWord &word : platformWords)
        text.replace(word.original.toString(), word.linuxTerm.toString());
    return text;
}

} // namespace tallyro::ui
