/*
 * Makes the path absolute with QFileInfo, then cleans it with QDir::cleanPath.
 */
#include "platform/CleanPath.h"

#include <QDir>
#include <QFileInfo>

namespace tallyro::platform {

QString cleanAbsolutePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace tallyro::platform
