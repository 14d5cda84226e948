#pragma once

#include "ui/foundation/ThemedWidget.h"
#include "ui/overview/MonthCalendarModel.h"

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class MonthCalendar;
class MonthNavigator;
class StyledButton;

// The storage history's month calendar in small: choosing a day selects it, the navigator
// moves through the retained months, and a link opens the storage-history page.
class CalendarCard : public ThemedWidget
{
    Q_OBJECT

public:
    // The card's widest in the narrow class.
    static constexpr int narrowMaximumWidth = 360;

    explicit CalendarCard(app::AppModel &model, QWidget *parent = nullptr);

    static MonthCalendarModel::Inputs calendarInputs(const app::AppModel &model);
    void setNarrow(bool narrow);
    MonthNavigator *navigator() const { return m_navigator; }
    MonthCalendar *calendar() const { return m_calendar; }
    StyledButton *openHistory() const { return m_open; }

private:
    void showMonth();

    app::AppModel &m_model;
    MonthNavigator *m_navigator;
    MonthCalendar *m_calendar;
    StyledButton *m_open;
};

} // namespace tallyro::ui
