#pragma once

#include "app/ExplorerState.h"
#include "history/HistorySnapshot.h"
#include "history/LocalDay.h"
#include "history/LocationScope.h"
#include "ui/activity/QtDebounceTimer.h"
#include "ui/activity/SearchDebouncer.h"
#include "ui/frame/PageScroll.h"

#include <functional>

class QBoxLayout;
class QComboBox;
class QDateEdit;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class ChangeExplorer;
class EstimateNotice;
class PageHeader;
class SearchBox;
class UnderlineSegments;

// What changed on the selected day in the current scope: search, direction, date, grouping
// and sort over the page's change explorer. Every control reads and writes the model's
// activity state or the selected day; only the text being typed is the page's own.
class ActivityPage : public PageScroll
{
    Q_OBJECT

public:
    explicit ActivityPage(app::AppModel &model, QWidget *parent = nullptr);

    // What a list of the selected day's changes says when it has no rows: that they are
    // loading while they are read, else "No changes recorded for this date." for a recorded
    // day and "No check recorded for this date." for any other.
    static QString emptyMessage(const history::HistorySnapshot &history, history::LocalDay day,
                                const history::LocationScope &scope, bool detailsLoading);
    // The same for the model's selected day.
    static QString emptyMessage(const app::AppModel &model);
    static QString loadingMessage();

    SearchBox *searchBox() const { return m_search; }
    QComboBox *directionMenu() const { return m_direction; }
    QDateEdit *datePicker() const { return m_date; }
    UnderlineSegments *grouping() const { return m_grouping; }
    QComboBox *sortMenu() const { return m_sort; }
    EstimateNotice *estimateNotice() const { return m_notice; }
    ChangeExplorer *explorer() const { return m_explorer; }
    SearchDebouncer &debouncer() { return m_debouncer; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *makeControls();
    QWidget *makeGroupingRow();
    void arrangeControls(WidthClass widthClass);
    void showDay();
    void showState();
    void writeActivity(const std::function<void(app::ExplorerState &)> &change);

    app::AppModel &m_model;
    QtDebounceTimer m_timer;
    SearchDebouncer m_debouncer;
    PageHeader *m_header = nullptr;
    SearchBox *m_search = nullptr;
    QComboBox *m_direction = nullptr;
    QDateEdit *m_date = nullptr;
    QBoxLayout *m_controls = nullptr;
    UnderlineSegments *m_grouping = nullptr;
    QWidget *m_sortBox = nullptr;
    QComboBox *m_sort = nullptr;
    EstimateNotice *m_notice = nullptr;
    ChangeExplorer *m_explorer = nullptr;
};

} // namespace tallyro::ui
