/*
 * Reads a desktop entry's keys line by line, trimming each, and keeps key=value pairs only while
 * the latest group header is exactly [Desktop Entry].
 */
#include "platform/DesktopEntryKeys.h"

#include <QList>

namespace tallyro::platform {

std::map<QString, QString> desktopEntryKeys(const QByteArray &content)
{
    std::map<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray &rawLine : content.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || line.startsWith(QLatin1Char('#')) || equals < 0)
            continue;
        // try_emplace keeps a key's first value: Name=A then Name=B leaves A.
        keys.try_emplace(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

} // namespace tallyro::platform
