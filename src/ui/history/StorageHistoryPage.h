#pragma once

#include "app/ExplorerState.h"
#include "history/LocalDay.h"
#include "ui/frame/PageScroll.h"
#include "ui/overview/MonthCalendarModel.h"

class QVBoxLayout;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class CalendarLegend;
class ChangeExplorer;
class DailyStatement;
class EstimateNotice;
class LeadingHeightRow;
class MonthCalendar;
class MonthNavigator;
class SectionTitle;
class UnderlineSegments;

// One month of history as a calendar of day states, the selected day's statement beside or
// under it, and the day's changes below. Everything comes from the model; the page's own
// state is only its explorer's (folder, grouping, page), apart from the Activity page's.
class StorageHistoryPage : public PageScroll
{
    Q_OBJECT

public:
    static constexpr double calendarMaxWidth = 900;
    static constexpr double statementWidth = 340;
    static constexpr double columnSpacing = 32;

    explicit StorageHistoryPage(app::AppModel &model, QWidget *parent = nullptr);

    // "Estimated for Mar 7", "Changes today" or "Changes on Mar 7".
    static QString sectionTitle(bool isEstimate, history::LocalDay selected,
                                history::LocalDay today);

    const app::ExplorerState &explorerState() const { return m_explorerState; }
    MonthNavigator *navigator() const { return m_navigator; }
    MonthCalendar *calendar() const { return m_calendar; }
    DailyStatement *statement() const { return m_statement; }
    ChangeExplorer *explorer() const { return m_explorer; }
    EstimateNotice *estimateNotice() const { return m_notice; }
    SectionTitle *explorerTitle() const { return m_title; }
    // Set beside the calendar in the medium and wide classes; none in the narrow one.
    LeadingHeightRow *row() const { return m_row; }

protected:
    void environmentChanged() override;

private:
    QWidget *makeCalendarGroup();
    QWidget *makeExplorerSection();
    void arrange(WidthClass widthClass);
    void showMonth();
    MonthCalendarModel::Inputs calendarInputs() const;
    void showDay();
    void showLegend();
    // A new day or scope starts the explorer at the top level on its first page.
    void resetExplorer();
    void writeExplorer(const app::ExplorerState &state);

    app::AppModel &m_model;
    app::ExplorerState m_explorerState;
    QWidget *m_calendarGroup = nullptr;
    QVBoxLayout *m_calendarColumn = nullptr;
    MonthNavigator *m_navigator = nullptr;
    MonthCalendar *m_calendar = nullptr;
    CalendarLegend *m_legend = nullptr;
    QWidget *m_daySlot = nullptr;
    QVBoxLayout *m_daySlotColumn = nullptr;
    LeadingHeightRow *m_row = nullptr;
    DailyStatement *m_statement = nullptr;
    SectionTitle *m_title = nullptr;
    UnderlineSegments *m_grouping = nullptr;
    EstimateNotice *m_notice = nullptr;
    ChangeExplorer *m_explorer = nullptr;
};

} // namespace tallyro::ui
