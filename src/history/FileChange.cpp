#include "history/FileChange.h"

#include "history/NameBytes.h"

#include <QCoreApplication>

namespace tallyro::history {

QString FileChange::displayName(const QLocale &locale) const
{
    // A roll-up of 2 or more files, or a nameless entry, gets a counted label instead of a name.
    if (fileCount < 2 && !name.isEmpty())
        return name.text();
    const QString count = locale.toString(static_cast<qlonglong>(fileCount));
    // For example, a fileCount of 1234 in an English locale gives "1,234 smaller files". The
    // singular form only appears for a nameless single file.
    return fileCount == 1 ? QCoreApplication::translate("FileChange", "%1 smaller file").arg(count)
                          : QCoreApplication::translate("FileChange", "%1 smaller files")
                                .arg(count);
}

void FileChange::setStoredName(QByteArrayView bytes)
{
    name = FileName::fromBytes(bytes);
}

QByteArray FileChange::folderOnDisk() const
{
    QByteArray joined;
    // Components are joined with '/' and nothing leads, so {"a", "b"} gives "a/b".
    for (const QString &component : folder) {
        if (!joined.isEmpty())
            joined += '/';
        joined += bytesOfText(component);
    }
    return joined;
}

QByteArray FileChange::nameOnDisk() const
{
    return name.bytes().toByteArray();
}

} // namespace tallyro::history
