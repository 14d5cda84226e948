#pragma once

#include "app/AppMode.h"
#include "history/HistorySnapshot.h"
#include "history/LocalDay.h"
#include "ui/frame/PageScroll.h"

#include <vector>

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class BeforeTallyroCard;
class CalendarCard;
class CheckNowButton;
class PageHeader;
class RecentActivityCard;
class StartingPointNotice;
class StorageOverTimeCard;
class StyledButton;
class SummaryBlocks;
class WhereItWentCard;

// One day in one scope: the header with the day and the page's actions, the starting-point
// notice, the summary blocks, the estimate before tracking, storage over time, where it went,
// the month calendar, and the day's recent activity.
class OverviewPage : public PageScroll
{
    Q_OBJECT

public:
    // How the storage chart, where it went and the calendar share the middle row.
    enum class MiddleRow {
        proportional, // one row by the ratios below
        twoColumns,   // the chart above the calendar, where it went beside them
        stacked,      // one below the other
    };

    static constexpr double middleSpacing = 28;
    static constexpr double summarySpacing = 12;
    static const std::vector<double> &middleRatios();

    explicit OverviewPage(app::AppModel &model, QWidget *parent = nullptr);

    static QString daySentence(history::LocalDay day, history::LocalDay today);
    // Only with the user's own history, while it holds no change at all.
    static bool showsStartingPointNotice(const app::AppMode &mode,
                                         const history::HistorySnapshot &history);
    static MiddleRow middleRow(WidthClass widthClass);

    PageHeader *header() const { return m_header; }
    StyledButton *backToToday() const { return m_backToToday; }
    CheckNowButton *checkNow() const { return m_checkNow; }
    StartingPointNotice *notice() const { return m_notice; }
    SummaryBlocks *summaryBlocks() const { return m_summary; }
    BeforeTallyroCard *beforeTallyro() const { return m_before; }
    StorageOverTimeCard *storageOverTime() const { return m_storage; }
    WhereItWentCard *whereItWent() const { return m_where; }
    CalendarCard *calendarCard() const { return m_calendar; }
    RecentActivityCard *recentActivity() const { return m_recent; }

private:
    void showDay();
    void showMode();
    void arrangeMiddle(WidthClass widthClass);

    app::AppModel &m_model;
    StyledButton *m_backToToday;
    CheckNowButton *m_checkNow;
    PageHeader *m_header;
    StartingPointNotice *m_notice;
    SummaryBlocks *m_summary;
    BeforeTallyroCard *m_before;
    QWidget *m_middle;
    StorageOverTimeCard *m_storage;
    WhereItWentCard *m_where;
    CalendarCard *m_calendar;
    RecentActivityCard *m_recent;
};

} // namespace tallyro::ui
