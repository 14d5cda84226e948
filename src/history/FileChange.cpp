#include "history/FileChange.h"

#include <algorithm>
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

namespace {

// The stored bytes where decoding them as UTF-8 lost something, else null. Decoding loses
// only what it replaces, so text without a replacement character needs no second look.
QByteArray bytesTextCannotHold(QByteArrayView bytes, const QString &text)
{
    if (!text.contains(QChar::ReplacementCharacter) || text.toUtf8() == bytes.toByteArray())
        return {};
    return bytes.toByteArray();
}

} // namespace

void FileChange::setStoredName(QByteArrayView bytes)
{
    name = QString::fromUtf8(bytes);
    nameBytes = bytesTextCannotHold(bytes, name);
}

void FileChange::keepStoredFolder(QByteArrayView bytes)
{
    const bool replaced = std::ranges::any_of(folder, [](const QString &component) {
        return component.contains(QChar::ReplacementCharacter);
    });
    folderBytes = replaced ? bytesTextCannotHold(bytes, QString::fromUtf8(bytes)) : QByteArray();
}

QByteArray FileChange::folderOnDisk() const
{
    if (!folderBytes.isNull())
        return folderBytes;
    QByteArray joined;
    for (const QString &component : folder) {
        if (!joined.isEmpty())
            joined += '/';
        joined += component.toUtf8();
    }
    return joined;
}

QByteArray FileChange::nameOnDisk() const
{
    return nameBytes.isNull() ? name.toUtf8() : nameBytes;
}

} // namespace tallyro::history
