#pragma once

#include "app/CheckActivity.h"
#include "history/DayState.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// What the tray item shows, worked out from the model: its tool tip and its menu's rows.
struct TrayMenuContent {
    enum class Command {
        none,
        openTallyro,
        checkNow,
        togglePause,
        toggleMiniWindow,
        checkForUpdates,
        openSettings,
        quit,
    };

    enum class Kind { information, separator, command };

    struct Row {
        Kind kind = Kind::separator;
        QString text;
        bool enabled = false;
        Command command = Command::none;

        bool operator==(const Row &) const = default;
    };

    // The state the menu is drawn from.
    struct State {
        std::optional<history::DayState> ownToday = std::nullopt;
        bool hasStore = false;
        bool hasActiveLocation = false;
        std::optional<app::CheckActivity> checking = std::nullopt;
        bool checksPaused = false;
        bool miniWindowVisible = false;
        bool canCheckForUpdates = false;
    };

    QString toolTip;
    // Spoken in place of the tool tip.
    QString accessibleName;
    std::vector<Row> rows;

    static TrayMenuContent make(const State &state);
    static State stateOf(app::AppModel &model);

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(TrayMenuContent)
};

} // namespace tallyro::shell
