#include "app/CheckActivity.h"

namespace tallyro::app {

QString CheckActivity::statusText(const QLocale &locale) const
{
    if (isEstimating)
        return QStringLiteral("Estimating earlier history from file dates\u2026 ") + locationName;
    return QStringLiteral("Checking your files\u2026 ") + locationName
        + QStringLiteral(" \u00B7 ") + locale.toString(qint64{filesSeen})
        + QStringLiteral(" files");
}

} // namespace tallyro::app
