/*
 * Derives used space from a reading and formats the one-line capacity summary, adding a purgeable
 * part only when available exceeds free.
 */
#include "history/VolumeReading.h"

#include "history/ByteFormat.h"
#include "history/SaturatingArithmetic.h"

#include <QCoreApplication>

#include <algorithm>

namespace tallyro::history {

std::int64_t VolumeReading::usedBytes() const
{
    return std::max<std::int64_t>(saturatingSubtract(totalBytes, freeBytes), 0);
}

QString VolumeReading::capacitySummary(const QLocale &locale) const
{
    const QString used = formatBytes(usedBytes(), locale);
    const QString total = formatBytes(totalBytes, locale);
    const QString free = formatBytes(freeBytes, locale);
    // Available 450 against free 400 gives 50 purgeable and the longer text; available at or below
    // free gives the shorter one.
    const std::int64_t purgeable = saturatingSubtract(availableBytes, freeBytes);
    if (purgeable < 1)
        return QCoreApplication::translate("VolumeReading", "%1 used of %2 \u00B7 %3 free")
            .arg(used, total, free);
    return QCoreApplication::translate("VolumeReading",
                                       "%1 used of %2 \u00B7 %3 free + %4 purgeable")
        .arg(used, total, free, formatBytes(purgeable, locale));
}

} // namespace tallyro::history
