#include "platform/DataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace tallyro::platform {

QString defaultDataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).filePath(QStringLiteral("Tallyro"));
}

} // namespace tallyro::platform
