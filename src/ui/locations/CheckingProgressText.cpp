/*
 * Formats the running totals of a check as files, bytes and elapsed time, joined by middle dots.
 * The file count and the byte size follow the given locale.
 */
#include "ui/locations/CheckingProgressText.h"

#include "history/ByteFormat.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

namespace {

// Minutes and seconds, as a duration: 127 seconds read "2:07".
QString minutesAndSeconds(double elapsed)
{
    // Fractions are dropped and negative times show as zero, so 59.9 seconds reads "0:59" and -3
    // reads "0:00".
    const auto seconds = static_cast<long long>(std::max(0.0, std::floor(elapsed)));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString checkingProgressText(const app::CheckActivity &activity, const QLocale &locale)
{
    const QString separator = QStringLiteral(" \u00B7 ");
    return QCoreApplication::translate("SetupPage", "%1 files")
               .arg(locale.toString(qint64{activity.filesSeen}))
        + separator + history::formatBytes(activity.bytesSeen, locale) + separator
        + minutesAndSeconds(activity.elapsed);
}

} // namespace tallyro::ui
