#include "history/FileChange.h"

namespace tallyro::history {

QString FileChange::displayName(const QLocale &locale) const
{
    if (fileCount < 2 && !name.isEmpty())
        return name;
    const QString noun = fileCount == 1 ? QStringLiteral(" smaller file")
                                        : QStringLiteral(" smaller files");
    return locale.toString(static_cast<qlonglong>(fileCount)) + noun;
}

} // namespace tallyro::history
