/*
 * Builds export plans from a history snapshot, for one day or for a day range, and renders a plan
 * as one translated paragraph. Each plan gets a fresh UUID and stores the snapshot's counts at the
 * time it is built.
 */
#include "app/ExportPlan.h"

namespace tallyro::app {

ExportPlan ExportPlan::forDay(const history::HistorySnapshot &snapshot, history::LocalDay day,
                              const history::LocationScope &scope, const QString &scopeName,
                              bool isExample)
{
    // A one-day plan is a range whose two bounds are both `day`. Its counts start at 0 and stay 0
    // when the day isn't recorded or has no estimate.
    ExportPlan plan{QUuid::createUuid(), {day, day}, scope, scopeName, 0, 0, isExample};
    const history::DayState state = snapshot.dayState(day, scope);
    if (state.isRecorded())
        plan.recordCount = state.totals().count;
    if (const auto estimate = snapshot.estimate(day, scope))
        plan.estimateFiles = estimate->files;
    return plan;
}

ExportPlan ExportPlan::forPeriod(const history::HistorySnapshot &snapshot,
                                 const history::DayRange &days,
                                 const history::LocationScope &scope, const QString &scopeName,
                                 bool isExample)
{
    // Unlike forDay, this takes the period and estimate totals without first checking that any day
    // is recorded.
    return {QUuid::createUuid(),
            days,
            scope,
            scopeName,
            snapshot.periodTotals(days, scope).totals.count,
            snapshot.estimateTotals(days, scope).files,
            isExample};
}

QString ExportPlan::summary(const QLocale &locale) const
{
    const auto number = [&locale](std::int64_t value) {
        return locale.toString(static_cast<qlonglong>(value));
    };
    // For example, a recordCount of 1 reads "1 recorded change", and 1200 reads "all 1,200
    // recorded changes" in an English locale.
    const QString changes = recordCount == 1
        ? tr("1 recorded change")
        : tr("all %1 recorded changes").arg(number(recordCount));
    // Equal bounds name the single day by its weekday label; otherwise both bounds appear as short
    // labels.
    QString text = days.lowerBound == days.upperBound
        ? tr("Includes %1 on %2 in %3. Search and direction filters don't apply.")
              .arg(changes, days.lowerBound.weekdayLabel(locale), scopeName)
        : tr("Includes %1 from %2 to %3 in %4. Search and direction filters don't apply.")
              .arg(changes, days.lowerBound.shortLabel(locale),
                   days.upperBound.shortLabel(locale), scopeName);
    // The estimate sentence is added only when at least one file is estimated, with "file" or
    // "files" chosen by the count.
    if (estimateFiles > 0) {
        text += tr(" Estimates from file dates for %1 %2 before Tallyro started are listed "
                   "separately, marked Estimated.")
                    .arg(number(estimateFiles), estimateFiles == 1 ? tr("file") : tr("files"));
    }
    if (isExample)
        text += tr(" These are example records, and the statement says so.");
    return text;
}

} // namespace tallyro::app
