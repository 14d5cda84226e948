/*
 * Builds the month grid once, at construction: leading blanks, then each day. Each day's state is
 * fetched through the inputs' function, stored in a hash and checked against the month's largest
 * net change so far. cell and dayForKey then read only these stored results and the inputs.
 */
#include "ui/overview/MonthCalendarModel.h"

#include "history/SaturatingArithmetic.h"

#include <QDate>

#include <algorithm>

namespace tallyro::ui {

using history::LocalDay;

namespace {

// Used when the month names no real date.
constexpr int fallbackDaysInMonth = 30;

} // namespace

MonthCalendarModel::MonthCalendarModel(Inputs inputs, QTimeZone zone, QLocale locale)
    : m_inputs(std::move(inputs)), m_zone(std::move(zone)), m_locale(std::move(locale))
{
    const LocalDay first{m_inputs.month.year, m_inputs.month.month, 1};
    // Qt numbers weekdays from Monday = 1 for dates and for the locale alike.
    const int weekday = first.startDate(m_zone).toTimeZone(m_zone).date().dayOfWeek();
    // Counts the blanks before day 1. A month starting on a Wednesday (3) gets 2 in a Monday-first
    // locale, (3 − 1 + 7) % 7, and 3 in a Sunday-first one, (3 − 7 + 7) % 7.
    const int blanks = (weekday - int(m_locale.firstDayOfWeek()) + 7) % 7;
    const QDate date = QDate(int(first.year), int(first.month), 1);
    const int days = date.isValid() ? date.daysInMonth() : fallbackDaysInMonth;

    m_gridDays.assign(std::size_t(blanks), std::nullopt);
    for (int day = 1; day <= days; ++day) {
        const LocalDay current{first.year, first.month, day};
        m_gridDays.emplace_back(current);
        const history::DayState state = m_inputs.state(current);
        // Stored so that cell() never calls the state function again.
        m_states.insert(current, state);
        if (state.isRecorded())
            m_maxMagnitude = std::max(
                m_maxMagnitude, history::clampedMagnitude(state.totals().net()));
    }
}

QStringList MonthCalendarModel::weekdaySymbols() const
{
    QStringList symbols;
    const int first = int(m_locale.firstDayOfWeek());
    for (int offset = 0; offset < 7; ++offset)
        symbols << m_locale.standaloneDayName((first - 1 + offset) % 7 + 1, QLocale::NarrowFormat);
    return symbols;
}

DayCellModel MonthCalendarModel::cell(LocalDay day) const
{
    DayCellModel model;
    model.day = day;
    // Days outside this month were never stored, so they read as no check.
    model.state = m_states.value(day, history::DayState::noCheck());
    if (model.state.isRecorded() && m_inputs.estimate)
        model.alsoEstimated = m_inputs.estimate(day);
    model.isSelected = day == m_inputs.selected;
    model.isToday = day == m_inputs.today;
    model.isOutOfRange = day < m_inputs.earliest;
    model.maxMagnitude = m_maxMagnitude;
    model.compact = m_inputs.compact;
    return model;
}

std::optional<LocalDay> MonthCalendarModel::dayForKey(int key) const
{
    int offset = 0;
    switch (key) {
    case Qt::Key_Left:
        offset = -1;
        break;
    case Qt::Key_Right:
        offset = 1;
        break;
    case Qt::Key_Up:
        offset = -7;
        break;
    case Qt::Key_Down:
        offset = 7;
        break;
    default:
        return std::nullopt;
    }
    const LocalDay candidate = m_inputs.selected.addingDays(offset, m_zone);
    // The move may leave the shown month. The bounds are inclusive, so both today and the first
    // selectable day can be reached.
    if (candidate < m_inputs.earliest || candidate > m_inputs.today)
        return std::nullopt;
    return candidate;
}

} // namespace tallyro::ui
