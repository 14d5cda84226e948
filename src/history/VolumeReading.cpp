#include "history/VolumeReading.h"

#include "history/ByteFormat.h"
#include "history/SaturatingArithmetic.h"

#include <algorithm>

namespace tallyro::history {

std::int64_t VolumeReading::usedBytes() const
{
    return std::max<std::int64_t>(saturatingSubtract(totalBytes, freeBytes), 0);
}

QString VolumeReading::capacitySummary(const QLocale &locale) const
{
    QString summary = formatBytes(usedBytes(), locale) + QStringLiteral(" used of ")
        + formatBytes(totalBytes, locale) + QStringLiteral(" · ") + formatBytes(freeBytes, locale)
        + QStringLiteral(" free");
    const std::int64_t purgeable = saturatingSubtract(availableBytes, freeBytes);
    if (purgeable >= 1)
        summary += QStringLiteral(" + ") + formatBytes(purgeable, locale)
            + QStringLiteral(" purgeable");
    return summary;
}

} // namespace tallyro::history
