/*
 * Builds the text, tint and spoken sentence of a folder row from a folder summary. Package paths
 * get a different symbol and kind word, the tint follows the sign of net, and the detail line
 * joins the abbreviated path and the count, which are also kept apart for the view. Estimates
 * speak only the count and the approximate added size; observed folders speak added, freed and
 * net.
 */
#include "ui/activity/FolderRowContent.h"

#include "history/ByteFormat.h"
#include "history/FolderGrouping.h"
#include "ui/activity/CountText.h"
#include "ui/activity/LocationPathText.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"

#include <QLocale>

namespace tallyro::ui {

QString FolderRowContent::detailText(const QString &path, const QString &count)
{
    // Using tr for the separator pattern lets a translation change the order of path and count.
    return tr("%1 \u00B7 %2").arg(path, count);
}

FolderRowContent FolderRowContent::make(const history::FolderSummary &summary,
                                        const history::HistorySnapshot &history,
                                        bool isEstimate, const QString &home)
{
    const history::ChangeTotals &totals = summary.totals;
    const bool isPackage = history::isPackagePath(summary.ref.components);
    FolderRowContent content;
    content.net = totals.net();
    content.symbol = isPackage ? u"shippingbox"_qs : u"folder"_qs;
    // A net of zero keeps the default secondary-ink tint.
    if (content.net > 0)
        content.tint = ThemeColor::growthFill();
    else if (content.net < 0)
        content.tint = ThemeColor::reductionFill();
    // The top of a location has no components, so the name is empty.
    content.name =
        summary.ref.components.empty()
        ? QString()
        : isolatedName(oneLineFolderName(summary.ref.components.back()));
    const QString path =
        locationPathText(history, summary.ref.locationID, summary.ref.components, home);
    const QString count = CountText::of(totals.count, isEstimate);
    content.detailPath = path;
    content.detailCount = count;
    content.detail = detailText(path, count);
    // A zero amount leaves its text empty, and the view then shows no line for it.
    if (totals.added >= 1)
        content.addedText = u'+' + history::formatBytes(totals.added);
    if (totals.freed >= 1)
        content.freedText = QChar(0x2212) + history::formatBytes(totals.freed);

    const QString kind = isPackage ? tr("Package") : tr("Folder");
    if (isEstimate) {
        content.spoken = tr("%1 %2, %3. Estimated from file dates: %4, about %5.")
                             .arg(kind, content.name, path, count,
                                  history::formatBytes(totals.added));
    } else {
        // Singular or plural is chosen before the count is filled in, e.g. 1 gives "1 change" and
        // 1200 gives "1,200 changes" in an English locale.
        const QString plainCount = totals.count == 1 ? tr("%1 change") : tr("%1 changes");
        content.spoken = tr("%1 %2, %3. %4. Added %5, freed %6, net %7.")
                             .arg(kind, content.name, path,
                                  plainCount.arg(QLocale().toString(qlonglong(totals.count))),
                                  history::formatBytes(totals.added),
                                  history::formatBytes(totals.freed),
                                  history::signedChangePhrase(content.net));
    }
    content.hint = tr("Shows what changed inside");
    return content;
}

} // namespace tallyro::ui
