#include "history/FileChange.h"

#include <QCoreApplication>

namespace tallyro::history {

QString FileChange::displayName(const QLocale &locale) const
{
    if (fileCount < 2 && !name.isEmpty())
        return name;
    const QString count = locale.toString(static_cast<qlonglong>(fileCount));
    return fileCount == 1 ? QCoreApplication::translate("FileChange", "%1 smaller file").arg(count)
                          : QCoreApplication::translate("FileChange", "%1 smaller files")
                                .arg(count);
}

} // namespace tallyro::history
