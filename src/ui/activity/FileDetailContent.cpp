/*
 * Assembles the detail sheet's text for one change: header symbol, tint, title and kind, then
 * label–value facts that differ for estimates and measured changes, and a closing note. Paths are
 * abbreviated against the home folder and wrapped as isolated text. A change whose location is
 * gone still gets a path built from its components, plus a "Removed location" fact.
 */
#include "ui/activity/FileDetailContent.h"

#include "history/ByteFormat.h"
#include "history/LocalDay.h"
#include "history/NameBytes.h"
#include "platform/SystemTimeZone.h"
#include "ui/activity/ChangeDiskPath.h"
#include "ui/activity/FileKindSymbol.h"
#include "ui/activity/FileRowContent.h"
#include "ui/activity/PathDisplay.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/foundation/SignedBytes.h"

#include <QLocale>
#include <QStringList>
#include <QTimeZone>

namespace tallyro::ui {

QString FileDetailContent::amountText(std::int64_t bytes)
{
    return tr("%1 (%2 bytes)").arg(SignedBytes::signedText(bytes), QLocale().toString(bytes));
}

FileDetailContent FileDetailContent::make(const history::FileChange &change,
                                          const history::HistorySnapshot &history,
                                          const QString &home)
{
    const bool isRollUp = FileRowContent::isRollUp(change);
    const bool isEstimate = change.source == history::ChangeSource::estimated;
    // A roll-up names a folder, so its path stops there; otherwise the file name is appended,
    // converted from its bytes by textKeepingBytes.
    std::vector<QString> components = change.folder;
    if (!isRollUp)
        components.push_back(history::textKeepingBytes(change.name.bytes()));
    const auto location = history.location(change.locationID);
    // Without a location the components are joined by "/" alone: folder {"a", "b"} and name "c"
    // give "a/b/c".
    const QString fullPath = location
        ? location->joinedPath(components)
        : QStringList(components.begin(), components.end()).join(u'/');

    FileDetailContent content;
    content.symbol = isRollUp ? u"square.stack"_qs : fileKindSymbol(change.name);
    content.tint = FileRowContent::tintOf(change.byteDelta);
    content.title = isolatedName(FileRowContent::shownName(change));
    content.kind = isEstimate ? tr("Estimated") : FileRowContent::kindTitleOf(change.action);
    content.bytes = change.byteDelta;
    // A roll-up gets its folder's path here, matching its "Folder" fact.
    content.fileManagerPath = changeDiskPath(change, history, isRollUp);

    content.facts.push_back({isRollUp ? tr("Folder") : tr("Full path"),
                             isolatedPath(abbreviatedPath(fullPath, home))});
    // An estimate shows an approximate amount and the day it is dated to; a measured change shows
    // the exact amount and when a check saw it.
    if (isEstimate) {
        QString estimate = tr("About %1").arg(amountText(change.byteDelta));
        if (isRollUp)
            estimate = tr("%1 in %2 files").arg(estimate, QLocale().toString(change.fileCount));
        content.facts.push_back({tr("Estimate"), estimate});
        content.facts.push_back({tr("Created"), change.day.weekdayLabel()});
    } else {
        // observedAt is placed in the system time zone, so the day label matches the user's local
        // calendar.
        const history::LocalDay day =
            history::LocalDay::fromDate(change.observedAt, platform::SystemTimeZone::current());
        const QString recorded =
            tr("%1 at %2").arg(day.fullLabel(), FileRowContent::shortTime(change.observedAt));
        content.facts.push_back({tr("Change"), amountText(change.byteDelta)});
        content.facts.push_back({tr("Recorded"), recorded});
    }
    content.facts.push_back(
        {tr("Location"),
         location ? tr("%1 \u2014 %2").arg(isolatedName(oneLineName(location->name)),
                                           isolatedPath(abbreviatedPath(location->path, home)))
                  : tr("Removed location")});
    content.facts.push_back({tr("Source"), isEstimate ? tr("Estimated from file dates")
                                                      : tr("Measured by a check")});
    content.note = isEstimate
        ? tr("Estimated from file dates and current sizes. A file's creation date can come from "
             "when it was copied or restored, and earlier deletions aren't included.")
        : tr("Changes are recorded when a check sees them, so this may have happened earlier.");
    return content;
}

} // namespace tallyro::ui
