/*
 * Builds the storage history page: a header, a day slot holding the calendar group and the
 * selected day's statement, and an explorer section listing that day's changes. All data is read
 * from the AppModel, and its signals drive the refreshes: calendar-level changes go to showMonth,
 * day-level ones to showDay, history and scope to the legend, and a new day or scope resets the
 * explorer. The only state kept here is the explorer's, and every change to it goes through
 * writeExplorer, which ignores unchanged states. A change of width class rebuilds the day slot
 * through arrange.
 */
#include "ui/history/StorageHistoryPage.h"

#include "app/AppModel.h"
#include "app/ExportButton.h"
#include "ui/activity/ActivityOptions.h"
#include "ui/activity/ActivityPage.h"
#include "ui/activity/ChangeExplorer.h"
#include "ui/activity/EstimateNotice.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/UnderlineSegments.h"
#include "ui/frame/PageHeader.h"
#include "ui/frame/ScopePicker.h"
#include "ui/history/BareColumn.h"
#include "ui/history/DailyStatement.h"
#include "ui/history/LeadingHeightRow.h"
#include "ui/overview/CalendarLegend.h"
#include "ui/overview/MonthCalendar.h"
#include "ui/overview/MonthNavigator.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

StorageHistoryPage::StorageHistoryPage(app::AppModel &model, QWidget *parent)
    : PageScroll(parent), m_model(model)
{
    setObjectName(u"page.history"_qs);
    addSection(new PageHeader(tr("Storage history"), tr("Select a day to see its statement."),
                              {new ScopePicker(model), new app::ExportButton(model, false)}));
    // The group is built before the slot exists; arrange places it, either directly in the slot or
    // inside a row.
    m_calendarGroup = makeCalendarGroup();
    m_daySlot = new QWidget;
    m_daySlotColumn = bareColumn(m_daySlot, sectionSpacing);
    addSection(m_daySlot);
    addSection(makeExplorerSection());

    // The calendar's cells depend on history, scope, selection and the shown month, so any of
    // these redraws the month.
    for (const auto changed : {&app::AppModel::historyChanged, &app::AppModel::scopeChanged,
                               &app::AppModel::selectedDayChanged,
                               &app::AppModel::calendarMonthChanged})
        connect(&m_model, changed, this, &StorageHistoryPage::showMonth);
    // The title, notice, statement and explorer all follow the selected day, so they refresh
    // whenever that day or its loaded changes or estimates move.
    for (const auto changed :
         {&app::AppModel::historyChanged, &app::AppModel::scopeChanged,
          &app::AppModel::selectedDayChanged, &app::AppModel::dayChangesRevisionChanged,
          &app::AppModel::selectedDayChangesChanged,
          &app::AppModel::selectedDayEstimatesChanged, &app::AppModel::detailsLoadingChanged})
        connect(&m_model, changed, this, &StorageHistoryPage::showDay);
    connect(&m_model, &app::AppModel::historyChanged, this, &StorageHistoryPage::showLegend);
    connect(&m_model, &app::AppModel::scopeChanged, this, &StorageHistoryPage::showLegend);
    // Connected after showDay, so on a new selection the explorer is first given the new data and
    // only then reset to the top level.
    connect(&m_model, &app::AppModel::selectedDayChanged, this,
            &StorageHistoryPage::resetExplorer);
    connect(&m_model, &app::AppModel::scopeChanged, this, &StorageHistoryPage::resetExplorer);
    connect(this, &PageScroll::widthClassChanged, this, &StorageHistoryPage::arrange);
    // arrange must run before showDay, because showDay refreshes m_statement, which stays null
    // until arrange creates it.
    arrange(widthClass());
    showMonth();
    showDay();
}

QString StorageHistoryPage::sectionTitle(bool isEstimate, history::LocalDay selected,
                                         history::LocalDay today)
{
    // An estimate takes precedence even for today, so an estimated today still reads as an
    // estimate.
    if (isEstimate)
        return tr("Estimated for %1").arg(selected.shortLabel());
    if (selected == today)
        return tr("Changes today");
    return tr("Changes on %1").arg(selected.shortLabel());
}

QWidget *StorageHistoryPage::makeCalendarGroup()
{
    auto *group = new QWidget;
    group->setObjectName(u"history-calendar"_qs);
    group->setAccessibleName(tr("Calendar"));
    m_calendarColumn = bareColumn(group, 12);
    m_navigator = new MonthNavigator(m_model.calendarMonth(), true);
    connect(m_navigator, &MonthNavigator::monthChangeRequested, this, [this](int months) {
        // The navigator sends a month offset; the model is written only when the resulting month
        // differs, so no call is made that would change nothing.
        const history::LocalDay month =
            m_model.calendarMonth().addingMonths(months, m_model.calendar());
        if (month != m_model.calendarMonth())
            m_model.setCalendarMonth(month);
    });
    connect(m_navigator, &MonthNavigator::todayRequested, this,
            [this] { m_model.selectDay(m_model.history().today); });
    // The calendar's first inputs come from the model; showMonth replaces them on later changes.
    m_calendar = new MonthCalendar(calendarInputs());
    connect(m_calendar, &MonthCalendar::daySelected, this,
            [this](history::LocalDay day) { m_model.selectDay(day); });
    // The legend is built with whether the scope has any estimates, and showLegend replaces it
    // when that can change.
    m_legend = new CalendarLegend(m_model.history().hasEstimates(m_model.scope()));
    m_calendarColumn->addWidget(m_navigator);
    m_calendarColumn->addWidget(m_calendar);
    m_calendarColumn->addWidget(m_legend);
    // The stretch keeps the navigator, calendar and legend at the top when a row hands the group
    // more height than they need.
    m_calendarColumn->addStretch();
    return group;
}

QWidget *StorageHistoryPage::makeExplorerSection()
{
    auto *section = new QWidget;
    auto *column = bareColumn(section, 12);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(16);
    m_title = new SectionTitle({});
    std::vector<UnderlineSegments::Option> options;
    for (const auto &[mode, title] : ActivityOptions::groupings())
        options.push_back({QVariant::fromValue(int(mode)), title});
    m_grouping = new UnderlineSegments(options, tr("Group changes"));
    m_grouping->setObjectName(u"history-grouping"_qs);
    connect(m_grouping, &UnderlineSegments::selectionChosen, this, [this](const QVariant &value) {
        // Only the mode changes; folder and page are carried over from the current state.
        app::ExplorerState state = m_explorerState;
        state.mode = app::ExplorerMode(value.toInt());
        writeExplorer(state);
    });
    heading->addWidget(m_title, 0, Qt::AlignBottom);
    heading->addWidget(m_grouping, 0, Qt::AlignBottom);
    heading->addStretch();
    column->addLayout(heading);
    m_notice = new EstimateNotice;
    column->addWidget(m_notice);
    // The explorer reads and writes state through these two closures, so its own changes also pass
    // through writeExplorer and update the grouping control.
    m_explorer = new ChangeExplorer(
        m_model, {[this] { return m_explorerState; },
                  [this](const app::ExplorerState &state) { writeExplorer(state); }});
    column->addWidget(m_explorer);
    // The control starts on the default state's mode, since writeExplorer only sets it on a
    // change.
    m_grouping->setSelection(QVariant::fromValue(int(m_explorerState.mode)));
    return section;
}

void StorageHistoryPage::arrange(WidthClass widthClass)
{
    // The calendar group moves between arrangements; the statement is made anew for each,
    // as only beside the calendar does it fill its height.
    m_calendarGroup->setParent(nullptr);
    // With a row, the old statement is its child and goes with it; without one, the statement sits
    // in the slot on its own and is removed by itself. Hiding makes it vanish at once while
    // deletion waits for the event loop. On the first call neither exists and nothing is removed.
    if (m_row) {
        m_row->hide();
        m_row->deleteLater();
        m_row = nullptr;
    } else if (m_statement) {
        m_statement->hide();
        m_statement->deleteLater();
    }
    if (widthClass == WidthClass::narrow) {
        m_statement = new DailyStatement(m_model, false);
        m_daySlotColumn->addWidget(m_calendarGroup);
        m_daySlotColumn->addWidget(m_statement);
    } else {
        m_statement = new DailyStatement(m_model, true);
        m_row = new LeadingHeightRow(m_calendarGroup, m_statement, calendarMaxWidth,
                                     statementWidth * environment().textScale, columnSpacing);
        m_daySlotColumn->addWidget(m_row);
    }
    m_calendarGroup->show();
}

void StorageHistoryPage::environmentChanged()
{
    // Only the row depends on the text scale; the narrow arrangement has no fixed column to
    // resize.
    if (m_row)
        m_row->setTrailingWidth(statementWidth * environment().textScale);
    PageScroll::environmentChanged();
}

void StorageHistoryPage::showMonth()
{
    const history::HistorySnapshot &snapshot = m_model.history();
    const history::LocalDay month = m_model.calendarMonth();
    const history::LocalDay earliest = m_model.windowFirstDay();
    m_navigator->setMonth(month);
    // Going back stops at the window's first day and going forward stops at the month of today.
    m_navigator->setCanGoBack(MonthNavigator::canGoBack(month, earliest));
    m_navigator->setCanGoForward(MonthNavigator::canGoForward(month, snapshot.today));
    m_calendar->setInputs(calendarInputs());
}

MonthCalendarModel::Inputs StorageHistoryPage::calendarInputs() const
{
    // The closures capture the page and read the model on each call, so the calendar always sees
    // the current history and scope.
    return {m_model.calendarMonth(),
            m_model.selectedDay(),
            m_model.history().today,
            m_model.windowFirstDay(),
            [this](history::LocalDay day) {
                return m_model.history().dayState(day, m_model.scope());
            },
            [this](history::LocalDay day) {
                return m_model.history().estimate(day, m_model.scope());
            },
            false};
}

void StorageHistoryPage::showLegend()
{
    auto *legend = new CalendarLegend(m_model.history().hasEstimates(m_model.scope()));
    // The layout hands back the old legend's item, which is ours to delete.
    delete m_calendarColumn->replaceWidget(m_legend, legend);
    // The old legend is hidden now and deleted later by the event loop.
    m_legend->hide();
    m_legend->deleteLater();
    m_legend = legend;
}

void StorageHistoryPage::showDay()
{
    const history::HistorySnapshot &snapshot = m_model.history();
    const history::LocalDay day = m_model.selectedDay();
    const bool isEstimate = m_model.selectedDayIsEstimate();
    m_title->setText(sectionTitle(isEstimate, day, snapshot.today));
    m_notice->setVisible(isEstimate);
    m_statement->refresh();
    // An estimated day feeds the explorer its estimates, any other day its recorded changes.
    m_explorer->setInputs(
        {isEstimate ? &m_model.selectedDayEstimates() : &m_model.selectedDayChanges(),
         ExplorerDataKey::of(m_model), m_model.scope(), ActivityPage::emptyMessage(m_model)});
}

void StorageHistoryPage::resetExplorer()
{
    // Two writes, as the explorer's folder and page are separate facts.
    app::ExplorerState state = m_explorerState;
    // Each write refreshes only if it changes something: already at the top level on page 0,
    // neither write does anything.
    state.folder.reset();
    writeExplorer(state);
    state.page = 0;
    writeExplorer(state);
}

void StorageHistoryPage::writeExplorer(const app::ExplorerState &state)
{
    // Returning early on an unchanged state avoids a refresh and a re-selection of the grouping
    // control when nothing moved.
    if (state == m_explorerState)
        return;
    m_explorerState = state;
    m_grouping->setSelection(QVariant::fromValue(int(state.mode)));
    m_explorer->refresh();
}

} // namespace tallyro::ui
