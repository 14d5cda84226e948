#pragma once

#include "history/LocalDay.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

class ChevronButton;
class StyledButton;
class StyledText;

// The row above a month calendar: the month's name, an optional Today button and buttons for
// the previous and the next month. It only reports requests; the caller moves the month.
class MonthNavigator : public ThemedWidget
{
    Q_OBJECT

public:
    MonthNavigator(history::LocalDay month, bool showsToday, QWidget *parent = nullptr);

    void setMonth(history::LocalDay month);
    void setCanGoBack(bool enabled);
    void setCanGoForward(bool enabled);

    QString title() const;

    // The callers' limits: back while the shown month is after the month of the first day
    // of the saved history, forward while it is before today's month.
    static bool canGoBack(history::LocalDay month, history::LocalDay firstHistoryDay);
    static bool canGoForward(history::LocalDay month, history::LocalDay today);
    bool showsToday() const { return m_today != nullptr; }

signals:
    // -1 for the previous month, +1 for the next.
    void monthChangeRequested(int months);
    void todayRequested();

private:
    StyledText *m_title;
    StyledButton *m_today = nullptr;
    ChevronButton *m_previous;
    ChevronButton *m_next;
};

} // namespace tallyro::ui
