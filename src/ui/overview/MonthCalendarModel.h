#pragma once

#include "history/DayState.h"
#include "history/EstimateTotals.h"
#include "history/LocalDay.h"
#include "ui/overview/DayCellModel.h"

#include <QHash>
#include <QLocale>
#include <QStringList>
#include <QTimeZone>

#include <functional>
#include <optional>
#include <vector>

namespace tallyro::ui {

// One month of history as a grid of days: blanks before day 1 from the locale's first
// weekday, each day's state asked once, the cells' shared scale and the arrow-key moves.
class MonthCalendarModel {
public:
    using StateOf = std::function<history::DayState(history::LocalDay)>;
    using EstimateOf = std::function<std::optional<history::EstimateTotals>(history::LocalDay)>;

    struct Inputs {
        history::LocalDay month; // only its year and month count
        history::LocalDay selected;
        history::LocalDay today;
        history::LocalDay earliest; // the first selectable day
        StateOf state;
        EstimateOf estimate;
        bool compact = false;
    };

    // The grid follows the zone's days and the locale's first weekday and weekday names.
    MonthCalendarModel(Inputs inputs, QTimeZone zone, QLocale locale = QLocale());

    const Inputs &inputs() const { return m_inputs; }
    // Blanks (none) before day 1, then every day of the month.
    const std::vector<std::optional<history::LocalDay>> &gridDays() const { return m_gridDays; }
    // Seven very short names, from the first weekday on.
    QStringList weekdaySymbols() const;
    // The largest net change of a recorded day in the month; 0 without one.
    std::int64_t maxMagnitude() const { return m_maxMagnitude; }
    DayCellModel cell(history::LocalDay day) const;

    // The day an arrow key selects: one day sideways or a week up or down from the selected
    // day, as long as it lies from the first selectable day through today; none otherwise,
    // and for any other key.
    std::optional<history::LocalDay> dayForKey(int key) const;

    // Gaps between columns and rows.
    static double spacing(bool compact) { return compact ? 3 : 4; }

private:
    Inputs m_inputs;
    QTimeZone m_zone;
    QLocale m_locale;
    std::vector<std::optional<history::LocalDay>> m_gridDays;
    QHash<history::LocalDay, history::DayState> m_states;
    std::int64_t m_maxMagnitude = 0;
};

} // namespace tallyro::ui
