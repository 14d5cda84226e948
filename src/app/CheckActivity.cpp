#include "app/CheckActivity.h"

#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"

namespace tallyro::app {

QString CheckActivity::statusText(const QLocale &locale) const
{
    // The name of a folder, which may hold any character, on the status line's one line.
    const QString name = ui::isolatedName(ui::oneLineName(locationName));
    if (isEstimating)
        return tr("Estimating earlier history from file dates\u2026 %1").arg(name);
    return tr("Checking your files\u2026 %1 \u00B7 %2 files")
        .arg(name, locale.toString(qint64{filesSeen}));
}

} // namespace tallyro::app
