/*
 * Derives what the status bar shows from the model in one pass. It covers the running form, the
 * last-check time or "Not checked yet", the included count, the first notice, and the trailing
 * item. For the trailing item, example history takes precedence over tracking mode.
 */
#include "ui/frame/StatusLine.h"

#include "app/AppModel.h"
#include "history/DayLabelFormatter.h"

#include <QLocale>

namespace tallyro::ui {

StatusLine makeStatusLine(const app::AppModel &model)
{
    StatusLine line;
    const bool tracking = model.mode().is(app::AppMode::Kind::tracking);
    const history::HistorySnapshot &snapshot = model.history();

    // A check that runs outside tracking mode leaves `running` false, so the idle form is shown.
    if (model.checking() && tracking) {
        line.running = true;
        line.runningText = model.checking()->statusText();
    }
    if (const auto last = snapshot.lastCheckDates(history::LocationScope::all())) {
        // Only the time of day, also after a check on an earlier day.
        const QTime time = last->toTimeZone(model.calendar()).time();
        line.lastChecked = StatusLine::tr("Last checked %1")
                               .arg(history::DayLabelFormatter::formatTime(time, QLocale()));
    } else {
        line.lastChecked = StatusLine::tr("Not checked yet");
    }
    // The count comes from locationsAwaitingFirstCheck. A count of 1 has its own wording; any
    // other count, 0 included, uses the locale's number form, e.g. 1200 as "1,200" in English.
    const auto included = snapshot.locationsAwaitingFirstCheck().size();
    line.included = included == 1
        ? StatusLine::tr("1 location included")
        : StatusLine::tr("%1 locations included").arg(QLocale().toString(qulonglong(included)));
    if (const std::vector<QString> notices = model.notices(); !notices.empty())
        line.notice = notices.front();

    // With neither example history nor tracking mode, `trailing` stays none and its text stays
    // empty.
    if (snapshot.isExample) {
        line.trailing = StatusLine::Trailing::exampleMark;
        line.trailingText = StatusLine::tr("Example history");
    } else if (tracking) {
        line.trailing = StatusLine::Trailing::text;
        line.trailingText = model.checksPaused()
                                ? StatusLine::tr("Checks paused.")
                                : StatusLine::tr("Checks every %1 min")
                                      .arg(QLocale().toString(model.checkInterval()));
    }
    return line;
}

} // namespace tallyro::ui
