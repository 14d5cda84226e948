/*
 * Gives fixed English text per kind; QT_TRANSLATE_NOOP only marks it for the ErrorText context and
 * returns it untranslated.
 */
#include "history/ScanError.h"

#include <QCoreApplication>

namespace tallyro::history {

const char *ScanError::what() const noexcept
{
    return m_kind == Kind::missing ? QT_TRANSLATE_NOOP("ErrorText", "The folder is missing.")
                                   : QT_TRANSLATE_NOOP("ErrorText",
                                                       "Access to the folder was denied.");
}

} // namespace tallyro::history
