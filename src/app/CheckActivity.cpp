#include "app/CheckActivity.h"

namespace tallyro::app {

QString CheckActivity::statusText(const QLocale &locale) const
{
    if (isEstimating)
        return tr("Estimating earlier history from file dates\u2026 %1").arg(locationName);
    return tr("Checking your files\u2026 %1 \u00B7 %2 files")
        .arg(locationName, locale.toString(qint64{filesSeen}));
}

} // namespace tallyro::app
