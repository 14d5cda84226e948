/*
 * Builds the totals line from change totals: the count, then either a single "About" amount for
 * estimates or Added, Freed and Net. spoken joins these into one sentence.
 */
#include "ui/activity/LevelSummaryContent.h"

#include "history/ByteFormat.h"
#include "ui/activity/CountText.h"
#include "ui/foundation/SignedBytes.h"

namespace tallyro::ui {

LevelSummaryContent LevelSummaryContent::make(const history::ChangeTotals &totals,
                                              bool isEstimate)
{
    LevelSummaryContent content;
    content.isEstimate = isEstimate;
    content.count = CountText::of(totals.count, isEstimate);
    if (isEstimate) {
        // For estimates only the added size is known; it is shown signed, and freed and net are
        // left out.
        content.amounts.push_back(
            {tr("About"), SignedBytes::signedText(totals.added), ThemeColor::growthInk()});
        return content;
    }
    const std::int64_t net = totals.net();
    content.amounts = {
        {tr("Added"), history::formatBytes(totals.added), ThemeColor::growthInk()},
        {tr("Freed"), history::formatBytes(totals.freed), ThemeColor::reductionInk()},
        {tr("Net"), SignedBytes::signedText(net), SignedBytes::signedColor(net)},
    };
    return content;
}

QString LevelSummaryContent::spoken() const
{
    QStringList parts{count};
    for (const Amount &amount : amounts)
        parts.append(amount.label + u' ' + amount.value);
    // The count comes first, then each label and value joined by a space, all separated by commas.
    return parts.join(u", "_qs);
}

} // namespace tallyro::ui
