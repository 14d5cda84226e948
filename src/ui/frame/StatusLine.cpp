#include "ui/frame/StatusLine.h"

#include "app/AppModel.h"

#include <QCoreApplication>
#include <QLocale>

namespace tallyro::ui {

namespace {

QString translate(const char *text)
{
    return QCoreApplication::translate("StatusBar", text);
}

} // namespace

StatusLine makeStatusLine(const app::AppModel &model)
{
    StatusLine line;
    const bool tracking = model.mode().is(app::AppMode::Kind::tracking);
    const history::HistorySnapshot &snapshot = model.history();

    if (model.checking() && tracking) {
        line.running = true;
        line.runningText = model.checking()->statusText();
    }
    if (const auto last = snapshot.lastCheckDates(history::LocationScope::all())) {
        // Only the time of day, also after a check on an earlier day.
        const QTime time = last->toTimeZone(model.calendar()).time();
        line.lastChecked = translate("Last checked %1")
                               .arg(QLocale().toString(time, QLocale::ShortFormat));
    } else {
        line.lastChecked = translate("Not checked yet");
    }
    const auto included = snapshot.locationsAwaitingFirstCheck().size();
    line.included = included == 1 ? translate("1 location included")
                                  : translate("%1 locations included").arg(included);
    if (const std::vector<QString> notices = model.notices(); !notices.empty())
        line.notice = notices.front();

    if (snapshot.isExample) {
        line.trailing = StatusLine::Trailing::exampleMark;
        line.trailingText = translate("Example history");
    } else if (tracking) {
        line.trailing = StatusLine::Trailing::text;
        line.trailingText = model.checksPaused()
                                ? translate("Checks paused.")
                                : translate("Checks every %1 min").arg(model.checkInterval());
    }
    return line;
}

} // namespace tallyro::ui
