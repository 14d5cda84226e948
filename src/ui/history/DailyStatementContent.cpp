/*
 * Turns one day's state into the strings and numbers of the daily statement. of fills only the
 * fields for the state's kind and leaves every other field at its default, so a reader must choose
 * fields by kind. countLineOf supplies the singular or plural count line used for recorded days.
 */
#include "ui/history/DailyStatementContent.h"

#include "history/ByteFormat.h"
#include "ui/foundation/SignedBytes.h"


namespace tallyro::ui {

QString DailyStatementContent::countLineOf(std::int64_t count, const QLocale &locale)
{
    const QString number = locale.toString(qlonglong(count));
    // Only exactly one takes the singular, so 0 gives "0 recorded changes".
    return count == 1 ? tr("%1 recorded change").arg(number)
                      : tr("%1 recorded changes").arg(number);
}

bool DailyStatementContent::showsFolders() const
{
    return kind == history::DayState::Kind::recorded
           || kind == history::DayState::Kind::estimated;
}

DailyStatementContent
DailyStatementContent::of(const history::DayState &state,
                          const std::optional<history::EstimateTotals> &alsoEstimated,
                          const QLocale &locale)
{
    // Starts with every field at its default, so fields for other kinds stay empty.
    DailyStatementContent content;
    content.kind = state.kind();
    switch (state.kind()) {
    case history::DayState::Kind::recorded: {
        const history::ChangeTotals &totals = state.totals();
        // For example, 300 added and 500 freed give a net of -200.
        content.net = totals.added - totals.freed;
        content.added = totals.added;
        content.freed = totals.freed;
        content.countLine = countLineOf(totals.count, locale);
        if (state.isPartial())
            content.partialNote = tr("Some folders couldn't be checked. Your last results are "
                                     "still available.");
        // The estimate of untracked locations is used only on recorded days and is ignored for
        // every other kind.
        if (alsoEstimated)
            // "files" whatever the count.
            content.alsoEstimatedNote =
                tr("Also estimated from file dates for locations Tallyro wasn't checking yet: "
                   "about %1 in %2 files. Not included above.")
                    .arg(history::formatBytes(alsoEstimated->bytes, locale),
                         locale.toString(qlonglong(alsoEstimated->files)));
        break;
    }
    case history::DayState::Kind::estimated: {
        const history::EstimateTotals &estimate = state.estimate();
        // Signed text here, while the recorded figures go through formatBytes.
        content.estimateAmount = tr("About %1").arg(SignedBytes::signedText(estimate.bytes));
        const QString files = locale.toString(qlonglong(estimate.files));
        // The singular form is used only for exactly one file.
        content.estimateFilesLine =
            estimate.files == 1
                ? tr("%1 file created on this date and still here when Tallyro started.")
                      .arg(files)
                : tr("%1 files created on this date and still here when Tallyro started.")
                      .arg(files);
        break;
    }
    case history::DayState::Kind::future:
        content.message = tr("This date hasn't happened yet.");
        break;
    case history::DayState::Kind::noCheck:
        content.message = tr("No check recorded for this date.");
        break;
    }
    return content;
}

} // namespace tallyro::ui
