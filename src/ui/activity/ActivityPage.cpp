/*
 * Builds the activity page and keeps its controls and the model's activity state in step. Each
 * control writes through writeActivity, which copies the model's state, edits it and stores it
 * back. Model signals lead back into showDay, which sets the date range, estimate notice and
 * explorer inputs for the selected day, and into showState, which sets the direction, grouping and
 * sort controls from the state. Typed search text goes through the debouncer, which outlives the
 * page being hidden through its appear and disappear calls.
 */
#include "ui/activity/ActivityPage.h"

#include "app/AppModel.h"
#include "app/ExportButton.h"
#include "ui/activity/ActivityOptions.h"
#include "ui/activity/ChangeExplorer.h"
#include "ui/activity/EstimateNotice.h"
#include "ui/activity/SearchBox.h"
#include "ui/foundation/StyledText.h"
#include "ui/foundation/UnderlineSegments.h"
#include "ui/frame/PageHeader.h"
#include "ui/frame/ScopePicker.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace tallyro::ui {

namespace {

// Converts field by field; an impossible day gives an invalid QDate rather than a nearby one.
QDate dateOf(history::LocalDay day)
{
    return QDate(int(day.year), int(day.month), int(day.day));
}

// Margins are zero so nested rows line up with the page's own edges; only the spacing differs
// between uses.
QBoxLayout *bareLayout(QBoxLayout::Direction direction, int spacing)
{
    auto *layout = new QBoxLayout(direction);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// The debouncer gets three callbacks: one reading the model's stored search, one storing new text
// through writeActivity, and one sending the list back to its first page.
ActivityPage::ActivityPage(app::AppModel &model, QWidget *parent)
    : PageScroll(parent), m_model(model),
      m_debouncer(m_timer, {[this] { return m_model.activity().search; },
                            [this](const QString &text) {
                                writeActivity([&](auto &state) { state.search = text; });
                            },
                            [this] { writeActivity([](auto &state) { state.page = 0; }); }})
{
    setObjectName(u"page.activity"_qs);
    m_header = new PageHeader(tr("Activity"), model.selectedDay().weekdayLabel(),
                              {new ScopePicker(model), new app::ExportButton(model, false)});
    addSection(m_header);
    auto *stack = new QWidget;
    auto *column = bareLayout(QBoxLayout::TopToBottom, 16);
    stack->setLayout(column);
    column->addWidget(makeControls());
    column->addWidget(makeGroupingRow());
    m_notice = new EstimateNotice;
    column->addWidget(m_notice);
    // The explorer reads and writes the same activity state showState mirrors, so its own changes
    // also reach the page's controls.
    m_explorer = new ChangeExplorer(
        model, {[this] { return m_model.activity(); },
                [this](const app::ExplorerState &state) { m_model.setActivity(state); }});
    column->addWidget(m_explorer);
    addSection(stack);

    connect(&m_model, &app::AppModel::selectedDayChanged, this,
            [this] { m_header->setSubtitle(m_model.selectedDay().weekdayLabel()); });
    // Any of these five signals can change the date range, the estimate flag or the rows, so each
    // reruns all of showDay.
    for (const auto changed :
         {&app::AppModel::selectedDayChanged, &app::AppModel::scopeChanged,
          &app::AppModel::historyChanged, &app::AppModel::dayChangesRevisionChanged,
          &app::AppModel::detailsLoadingChanged})
        connect(&m_model, changed, this, &ActivityPage::showDay);
    connect(&m_model, &app::AppModel::activityChanged, this, &ActivityPage::showState);
    connect(&m_model, &app::AppModel::searchFocusRequestChanged, this,
            [this] { m_search->field()->setFocus(); });
    connect(this, &PageScroll::widthClassChanged, this, &ActivityPage::arrangeControls);
    // Run once here so the controls show the model before any signal arrives.
    arrangeControls(widthClass());
    showDay();
    showState();
}

QString ActivityPage::emptyMessage(const history::HistorySnapshot &history,
                                   history::LocalDay day, const history::LocationScope &scope,
                                   bool detailsLoading)
{
    // Loading wins, so a day whose details are still being read never claims to have no changes.
    if (detailsLoading)
        return loadingMessage();
    if (history.dayState(day, scope).isRecorded())
        return tr("No changes recorded for this date.");
    return tr("No check recorded for this date.");
}

QString ActivityPage::emptyMessage(const app::AppModel &model)
{
    return emptyMessage(model.history(), model.selectedDay(), model.scope(),
                        model.detailsLoading());
}

QString ActivityPage::loadingMessage()
{
    return tr("Loading changes\u2026");
}

QWidget *ActivityPage::makeControls()
{
    m_search = new SearchBox;
    connect(m_search, &SearchBox::textEdited, this,
            [this](const QString &text) { m_debouncer.setText(text); });
    connect(m_search, &SearchBox::committed, this, [this] { m_debouncer.commit(); });
    connect(m_search, &SearchBox::cleared, this, [this] { m_debouncer.clear(); });

    m_direction = new QComboBox;
    m_direction->setObjectName(u"activity-direction"_qs);
    m_direction->setAccessibleName(tr("Direction"));
    for (const auto &[direction, title] : ActivityOptions::directions())
        m_direction->addItem(title);
    // activated fires only on a user's choice, not on showState's setCurrentIndex, so mirroring
    // the state can't write it back; a new direction also returns to the first page.
    connect(m_direction, &QComboBox::activated, this, [this](int index) {
        const history::DirectionFilter direction =
            ActivityOptions::directions().at(std::size_t(index)).first;
        writeActivity([&](auto &state) {
            state.direction = direction;
            state.page = 0;
        });
    });

    m_date = new QDateEdit;
    m_date->setObjectName(u"activity-date"_qs);
    m_date->setAccessibleName(tr("Date"));
    m_date->setCalendarPopup(false);
    // dateChanged also fires on programmatic changes; showDay blocks it while it sets the range
    // and date, so only a user's pick selects a day.
    connect(m_date, &QDateEdit::dateChanged, this, [this](QDate date) {
        m_model.selectDay({date.year(), date.month(), date.day()});
    });

    auto *pickers = new QWidget;
    auto *pickerLine = bareLayout(QBoxLayout::LeftToRight, 12);
    pickers->setLayout(pickerLine);
    pickerLine->addWidget(m_direction);
    pickerLine->addWidget(m_date);
    pickerLine->addStretch();
    auto *controls = new QWidget;
    m_controls = bareLayout(QBoxLayout::LeftToRight, 12);
    controls->setLayout(m_controls);
    m_controls->addWidget(m_search);
    m_controls->addWidget(pickers);
    return controls;
}

QWidget *ActivityPage::makeGroupingRow()
{
    std::vector<UnderlineSegments::Option> options;
    for (const auto &[mode, title] : ActivityOptions::groupings())
        options.push_back({QVariant::fromValue(int(mode)), title});
    m_grouping = new UnderlineSegments(options, tr("Group changes"));
    m_grouping->setObjectName(u"activity-grouping"_qs);
    connect(m_grouping, &UnderlineSegments::selectionChosen, this, [this](const QVariant &value) {
        // The int stored with each option at construction is turned back into the mode here.
        writeActivity([&](auto &state) { state.mode = app::ExplorerMode(value.toInt()); });
    });

    m_sortBox = new QWidget;
    auto *sortLine = bareLayout(QBoxLayout::LeftToRight, 6);
    m_sortBox->setLayout(sortLine);
    auto *sortLabel = new StyledText(tr("Sort"), TLText::secondary);
    sortLabel->setColor(ThemeColor::inkSecondary());
    m_sort = new QComboBox;
    m_sort->setObjectName(u"activity-sort"_qs);
    m_sort->setAccessibleName(tr("Sort"));
    for (const auto &[sort, title] : ActivityOptions::sorts())
        m_sort->addItem(title);
    connect(m_sort, &QComboBox::activated, this, [this](int index) {
        const history::FileSort sort = ActivityOptions::sorts().at(std::size_t(index)).first;
        // Unlike a new direction, a new sort keeps the current page.
        writeActivity([&](auto &state) { state.sort = sort; });
    });
    sortLine->addWidget(sortLabel);
    sortLine->addWidget(m_sort);

    auto *row = new QWidget;
    auto *line = bareLayout(QBoxLayout::LeftToRight, 16);
    row->setLayout(line);
    line->addWidget(m_grouping);
    line->addWidget(m_sortBox);
    line->addStretch();
    return row;
}

void ActivityPage::arrangeControls(WidthClass widthClass)
{
    // Narrow pages give the search box the whole width above the pickers.
    const bool narrow = widthClass == WidthClass::narrow;
    // A narrow page stacks the search box above the pickers at full width; wider pages keep one
    // line with the box between 220 and 360 pixels.
    m_controls->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_search->setMinimumWidth(narrow ? 0 : 220);
    m_search->setMaximumWidth(narrow ? QWIDGETSIZE_MAX : 360);
}

void ActivityPage::showDay()
{
    const history::HistorySnapshot &history = m_model.history();
    const history::LocalDay day = m_model.selectedDay();
    {
        // setDateRange can move the date into range, which would emit dateChanged and select a
        // different day without this blocker.
        const QSignalBlocker quiet(m_date);
        // The range ends today and holds retentionDays days: with 30, it starts 29 days back.
        const history::LocalDay first =
            history.today.addingDays(1 - history.retentionDays, m_model.calendar());
        m_date->setDateRange(dateOf(first), dateOf(history.today));
        m_date->setDate(dateOf(day));
    }
    const bool isEstimate = m_model.selectedDayIsEstimate();
    m_notice->setVisible(isEstimate);
    // An estimated day shows its estimates in place of recorded changes, with the notice telling
    // so.
    m_explorer->setInputs(
        {isEstimate ? &m_model.selectedDayEstimates() : &m_model.selectedDayChanges(),
         ExplorerDataKey::of(m_model), m_model.scope(), emptyMessage(m_model)});
}

void ActivityPage::showState()
{
    const app::ExplorerState &state = m_model.activity();
    m_direction->setCurrentIndex(ActivityOptions::indexOf(ActivityOptions::directions(),
                                                          state.direction));
    m_grouping->setSelection(QVariant::fromValue(int(state.mode)));
    m_sort->setCurrentIndex(ActivityOptions::indexOf(ActivityOptions::sorts(), state.sort));
    // Sorting is only offered for individual files, not for folder grouping.
    m_sortBox->setVisible(state.mode == app::ExplorerMode::files);
    m_explorer->refresh();
}

// The whole state is written back at once, so edits of several fields, such as direction with
// page, arrive together.
void ActivityPage::writeActivity(const std::function<void(app::ExplorerState &)> &change)
{
    app::ExplorerState state = m_model.activity();
    change(state);
    m_model.setActivity(state);
}

void ActivityPage::showEvent(QShowEvent *event)
{
    PageScroll::showEvent(event);
    // Typed text survives hiding: the box shows the debouncer's text, not only the model's stored
    // search.
    m_debouncer.appear();
    m_search->showText(m_debouncer.text());
    // A pending focus request from before the page was shown still focuses the search field.
    if (m_model.searchFocusRequest() > 0)
        m_search->field()->setFocus();
}

void ActivityPage::hideEvent(QHideEvent *event)
{
    // The debouncer is told first, before the base class handles the hide.
    m_debouncer.disappear();
    PageScroll::hideEvent(event);
}

} // namespace tallyro::ui
