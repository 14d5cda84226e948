/*
 * Turns one file change from the history into the strings and colour a file row shows and speaks.
 * make combines the roll-up test, a kind symbol from the file's extension, the action's title and
 * symbol, the folder path resolved through the snapshot and, for observed changes, the local time
 * of the check. Estimated changes carry no time and are spoken with the change's day instead.
 */
#include "ui/activity/FileRowContent.h"

#include "history/ByteFormat.h"
#include "history/DayLabelFormatter.h"
#include "platform/SystemTimeZone.h"
#include "ui/activity/FileKindSymbol.h"
#include "ui/activity/LocationPathText.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/NetBar.h"
#include "ui/foundation/OneLineName.h"

#include <QLocale>

namespace tallyro::ui {

bool FileRowContent::isRollUp(const history::FileChange &change)
{
    // For example, fileCount 3 makes a roll-up, and so does a single file whose name is empty.
    return change.fileCount >= 2 || change.name.isEmpty();
}

QString FileRowContent::shownName(const history::FileChange &change)
{
    // Roll-ups use displayName's wording because their own name may be empty; single files show
    // their raw name on one line.
    return isRollUp(change) ? oneLineName(change.displayName()) : oneLineName(change.name);
}

QString FileRowContent::kindTitleOf(history::ChangeAction action)
{
    switch (action) {
    case history::ChangeAction::added:
        return tr("Added");
    case history::ChangeAction::grew:
        return tr("Grew");
    case history::ChangeAction::shrank:
        return tr("Shrank");
    case history::ChangeAction::removed:
        return tr("Removed");
    }
    // Reached only for a value outside the four enum cases, which yields an empty title.
    return {};
}

ThemeColor FileRowContent::tintOf(std::int64_t byteDelta)
{
    // The same roles as a net bar's.
    return NetBar::barColor(byteDelta);
}

QString FileRowContent::shortTime(const QDateTime &instant)
{
    // Converted to the system's current time zone first, so the row shows the wall-clock time the
    // user sees, whatever zone the instant was stored in.
    const QTime wallClock = instant.toTimeZone(platform::SystemTimeZone::current()).time();
    return history::DayLabelFormatter::formatTime(wallClock, QLocale());
}

namespace {

QString kindSymbolOf(history::ChangeAction action)
{
    switch (action) {
    case history::ChangeAction::added:
        return u"plus.square"_qs;
    case history::ChangeAction::grew:
        return u"arrow.up.square"_qs;
    case history::ChangeAction::shrank:
        return u"arrow.down.square"_qs;
    case history::ChangeAction::removed:
        return u"minus.square"_qs;
    }
    return {};
}

} // namespace

FileRowContent FileRowContent::make(const history::FileChange &change,
                                    const history::HistorySnapshot &history,
                                    const QString &home)
{
    FileRowContent content;
    // Only single files are typed by extension; every roll-up gets the stack symbol.
    content.symbol = isRollUp(change) ? u"square.stack"_qs : fileKindSymbol(change.name);
    content.tint = tintOf(change.byteDelta);
    content.name = isolatedName(shownName(change));
    content.folderLine = locationPathText(history, change.locationID, change.folder, home);
    content.isEstimate = change.source == history::ChangeSource::estimated;
    content.kindTitle = kindTitleOf(change.action);
    content.kindSymbol = kindSymbolOf(change.action);
    // Estimates have no observed time, so time stays empty and the sentence uses the approximate
    // size and the day's full label.
    if (content.isEstimate) {
        content.spoken = tr("%1, estimated from file dates: about %2, created %3. In %4.")
                             .arg(content.name, history::formatBytes(change.byteDelta),
                                  change.day.fullLabel(), content.folderLine);
    } else {
        content.time = shortTime(change.observedAt);
        // The kind title is lowercased so that it reads as a word within the sentence.
        content.spoken = tr("%1, %2, %3, at %4. In %5.")
                             .arg(isolatedName(oneLineName(change.name)),
                                  content.kindTitle.toLower(),
                                  history::signedChangePhrase(change.byteDelta), content.time,
                                  content.folderLine);
    }
    content.hint = tr("Shows details");
    return content;
}

} // namespace tallyro::ui
