/*
 * Turns model state into what the mini window shows: either today's totals or an empty caption,
 * plus a status line. make works from plain values and can be called without a model; of reads
 * those values from AppModel and uses the default locale and the system time zone. The status line
 * goes by a running check first, then a pause, then the latest check time among the active
 * records.
 */
#include "app/MiniWindowContent.h"

#include "app/AppModel.h"
#include "history/DayLabelFormatter.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"

namespace tallyro::app {

namespace {

QString statusLine(const std::optional<CheckActivity> &checking, bool checksPaused,
                   const std::vector<history::LocationRecord> &activeRecords,
                   const QLocale &locale, const QTimeZone &zone)
{
    if (checking) {
        return checking->isEstimating
            ? MiniWindowContent::tr("Estimating earlier history\u2026")
            : MiniWindowContent::tr("Checking %1\u2026")
                  .arg(ui::isolatedName(ui::oneLineName(checking->locationName)));
    }
    if (checksPaused)
        return MiniWindowContent::tr("Checks paused.");
    // Keeps the latest lastCheckAt among the active records and skips records never checked, so
    // with no checked record the line reads "Not checked yet".
    std::optional<QDateTime> latest;
    for (const history::LocationRecord &record : activeRecords) {
        if (record.lastCheckAt && (!latest || *latest < *record.lastCheckAt))
            latest = record.lastCheckAt;
    }
    if (!latest)
        return MiniWindowContent::tr("Not checked yet");
    // The instant is converted to the given zone before only its time of day is formatted, so a
    // check at 14:05 UTC reads as 16:05 in a UTC+2 zone.
    return MiniWindowContent::tr("Last checked %1")
        .arg(history::DayLabelFormatter::formatTime(latest->toTimeZone(zone).time(), locale));
}

} // namespace

MiniWindowContent
MiniWindowContent::make(const std::optional<history::DayState> &ownToday, bool hasStore,
                        const std::optional<CheckActivity> &checking, bool checksPaused,
                        const std::vector<history::LocationRecord> &activeRecords,
                        const QLocale &locale, const QTimeZone &zone)
{
    MiniWindowContent content;
    // A recorded day shows its totals, partial or not; otherwise the caption depends on whether a
    // store exists.
    if (ownToday && ownToday->isRecorded())
        content.totals = ownToday->totals();
    else if (hasStore)
        content.emptyCaption = tr("No check recorded for this date.");
    else
        content.emptyCaption = tr("Set up Tallyro to see your storage.");
    content.status = statusLine(checking, checksPaused, activeRecords, locale, zone);
    return content;
}

MiniWindowContent MiniWindowContent::of(const AppModel &model)
{
    return make(model.ownToday(), model.store() != nullptr, model.checking(),
                model.checksPaused(), model.activeRecords());
}

} // namespace tallyro::app
