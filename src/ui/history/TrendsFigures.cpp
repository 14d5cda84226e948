/*
 * Turns a period's totals into four titled figures and an optional note about days without a
 * check. The net is added minus freed. The average divides that net by the recorded days, not by
 * all days, so unchecked days are not counted as zero. The blocks are filled in a fixed order: net
 * change, total added, total freed and average daily change. The note appears only when some days
 * lack a check.
 */
#include "ui/history/TrendsFigures.h"

#include "history/ByteFormat.h"
#include "ui/foundation/SignedBytes.h"

#include <QLocale>

namespace tallyro::ui {

namespace {

QString plain(std::int64_t number)
{
    return QLocale().toString(qlonglong(number));
}

} // namespace

std::optional<std::int64_t>
TrendsFigures::averageDailyChange(const history::HistorySnapshot::PeriodTotals &period)
{
    // Without any recorded day there is nothing to divide by, and the figure is shown as a dash.
    if (period.recordedDays < 1)
        return std::nullopt;
    // Integer division in C++ truncates toward zero, as the figure must.
    return (period.totals.added - period.totals.freed) / period.recordedDays;
}

TrendsFigures TrendsFigures::of(const history::HistorySnapshot::PeriodTotals &period)
{
    const std::int64_t net = period.totals.added - period.totals.freed;
    const auto average = averageDailyChange(period);
    const std::int64_t checked = period.recordedDays;
    const std::int64_t days = period.dayCount;

    TrendsFigures figures;
    figures.blocks[0] = {tr("Net change"), SignedBytes::signedText(net),
                         SignedBytes::signedColor(net), std::nullopt};
    figures.blocks[1] = {tr("Total added"), history::formatBytes(period.totals.added),
                         ThemeColor::growthInk(), std::nullopt};
    figures.blocks[2] = {tr("Total freed"), history::formatBytes(period.totals.freed),
                         ThemeColor::reductionInk(), std::nullopt};
    const QString averageNote =
        checked < days ? tr("Across %1 of %2 days with checks").arg(plain(checked), plain(days))
                       : tr("Across all %1 days").arg(plain(days));
    figures.blocks[3] = {tr("Average daily change"),
                         average ? SignedBytes::signedText(*average) : u"\u2014"_qs,
                         average ? SignedBytes::signedColor(*average)
                                 : ThemeColor::inkSecondary(),
                         averageNote};
    // With 20 of 30 days checked, the note counts the 10 days that stay unknown.
    if (checked < days)
        figures.unknownDaysNote = tr("No check was recorded on %1 of these days. Those days "
                                     "stay unknown and aren't counted as zero.")
                                      .arg(plain(days - checked));
    return figures;
}

} // namespace tallyro::ui
