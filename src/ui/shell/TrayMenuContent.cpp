/*
 * Builds the tray's tool tip, accessible name and menu rows from a State snapshot. stateOf reads
 * the model and the mini window's panel into a State; make depends on that State alone. Rows come
 * in a fixed order: today's two figure rows or a no-check row, an optional status line, then the
 * commands in three groups split by separators, with Quit last.
 */
#include "ui/shell/TrayMenuContent.h"

#include "app/AppModel.h"
#include "app/MiniWindowController.h"
#include "history/ByteFormat.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/foundation/SignedBytes.h"

#include <QWidget>

namespace tallyro::shell {

namespace {

using Row = TrayMenuContent::Row;
using Kind = TrayMenuContent::Kind;
using Command = TrayMenuContent::Command;

// Information rows are disabled and carry Command::none, so no command is tied to them.
Row information(QString text)
{
    return {Kind::information, std::move(text), false, Command::none};
}

Row separator()
{
    // A default Row is of the separator kind.
    return {};
}

Row command(QString text, bool enabled, Command command)
{
    return {Kind::command, std::move(text), enabled, command};
}

// Totals exist only for a day state that is recorded; a missing or unrecorded day gives none.
std::optional<history::ChangeTotals> todaysTotals(const TrayMenuContent::State &state)
{
    if (state.ownToday && state.ownToday->isRecorded())
        return state.ownToday->totals();
    return std::nullopt;
}

// Worked case: 5 bytes added and 8 freed give a net of -3.
std::int64_t net(const history::ChangeTotals &totals)
{
    return totals.added - totals.freed;
}

std::optional<QString> statusLine(const TrayMenuContent::State &state)
{
    // A running check takes precedence over the paused state, and estimating takes precedence over
    // the location name.
    if (state.checking) {
        if (state.checking->isEstimating)
            return TrayMenuContent::tr("Estimating earlier history\u2026");
        // The location's name goes through oneLineName and isolatedName before it is put in the
        // line.
        return TrayMenuContent::tr("Checking %1\u2026")
            .arg(ui::isolatedName(ui::oneLineName(state.checking->locationName)));
    }
    if (state.checksPaused)
        return TrayMenuContent::tr("Checks paused.");
    return std::nullopt;
}

} // namespace

TrayMenuContent TrayMenuContent::make(const State &state)
{
    TrayMenuContent content;
    const std::optional<history::ChangeTotals> totals = todaysTotals(state);
    // These plain values stay when there are no totals for today.
    content.toolTip = QStringLiteral("Tallyro");
    content.accessibleName = QStringLiteral("Tallyro");
    if (totals) {
        const QString amount = ui::SignedBytes::signedText(net(*totals));
        content.toolTip = tr("Tallyro, today %1").arg(amount);
        content.accessibleName =
            tr("Tallyro, today %1").arg(history::signedChangePhrase(net(*totals)));
        content.rows.push_back(information(tr("Today: %1").arg(amount)));
        content.rows.push_back(information(tr("Added %1 \u00b7 Freed %2")
                                               .arg(history::formatBytes(totals->added),
                                                    history::formatBytes(totals->freed))));
    } else if (state.hasStore && state.hasActiveLocation) {
        content.rows.push_back(information(tr("No check recorded for this date.")));
    }
    if (const std::optional<QString> status = statusLine(state))
        content.rows.push_back(information(*status));
    content.rows.push_back(separator());
    content.rows.push_back(command(tr("Open Tallyro"), true, Command::openTallyro));
    // Disabled while a check runs or when there is no active location.
    content.rows.push_back(command(tr("Check Now"),
                                   !state.checking && state.hasActiveLocation,
                                   Command::checkNow));
    // The label follows the paused state; the command toggles it either way.
    content.rows.push_back(command(state.checksPaused ? tr("Resume Automatic Checks")
                                                      : tr("Pause Automatic Checks"),
                                   state.hasActiveLocation, Command::togglePause));
    content.rows.push_back(command(state.miniWindowVisible ? tr("Close Mini Window")
                                                           : tr("Open Mini Window"),
                                   true, Command::toggleMiniWindow));
    content.rows.push_back(separator());
    content.rows.push_back(command(tr("Check for Updates\u2026"),
                                   state.canCheckForUpdates, Command::checkForUpdates));
    content.rows.push_back(command(tr("Settings\u2026"), true, Command::openSettings));
    content.rows.push_back(separator());
    content.rows.push_back(command(tr("Quit Tallyro"), true, Command::quit));
    return content;
}

TrayMenuContent::State TrayMenuContent::stateOf(app::AppModel &model)
{
    // The panel may not be made yet; a null panel counts as not visible.
    const QWidget *panel = model.miniWindow().panel();
    return {model.ownToday(),
            model.store() != nullptr,
            !model.activeRecords().empty(),
            model.checking(),
            model.checksPaused(),
            panel && panel->isVisible(),
            model.updates().canCheckForUpdates()};
}

} // namespace tallyro::shell
