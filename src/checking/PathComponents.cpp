/*
 * Splits a cleaned path into its names after a leading "/" entry, so whole names compare one by
 * one.
 */
#include "checking/PathComponents.h"

#include <QDir>

namespace tallyro::checking {

QStringList standardizedPathComponents(const QString &path)
{
    QStringList components{QStringLiteral("/")};
    components.append(QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts));
    return components;
}

} // namespace tallyro::checking
