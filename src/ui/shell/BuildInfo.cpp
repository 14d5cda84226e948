#include "ui/shell/BuildInfo.h"

#include <QCoreApplication>

namespace tallyro::shell {

namespace {

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("\u2014") : text;
}

} // namespace

BuildInfo BuildInfo::current()
{
    return {QStringLiteral(TALLYRO_VERSION), QStringLiteral(TALLYRO_BUILD_COMMIT),
            QStringLiteral(TALLYRO_COPYRIGHT)};
}

QString BuildInfo::versionText() const
{
    // Example: version "1.2" with an empty commit gives "1.2 (—)".
    return orDash(version) + QStringLiteral(" (") + orDash(build) + QLatin1Char(')');
}

QString BuildInfo::labelledVersionText() const
{
    return QCoreApplication::translate("BuildInfo", "Version %1").arg(versionText());
}

std::optional<QString> BuildInfo::copyrightText() const
{
    if (copyright.isEmpty())
        return std::nullopt;
    return copyright;
}

} // namespace tallyro::shell
