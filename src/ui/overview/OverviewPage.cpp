/*
 * Assembles the overview page from its sections and keeps the parts that depend on the day and on
 * the mode in step with the model. showDay refreshes the subtitle, Back to Today and the summary
 * inputs when the selected day, scope or history changes. showMode shows or hides the
 * starting-point notice and Check Now when the mode or history changes. A change of width class
 * rebuilds the middle row's layout and then reruns showDay, because the summary inputs carry the
 * width class. The constructor runs all three once, so the page is right before any signal
 * arrives.
 */
#include "ui/overview/OverviewPage.h"

#include "app/AppModel.h"
#include "app/ExportButton.h"
#include "ui/foundation/SecondaryActionStyle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/frame/PageHeader.h"
#include "ui/frame/ScopePicker.h"
#include "ui/overview/BeforeTallyroCard.h"
#include "ui/overview/CalendarCard.h"
#include "ui/overview/CheckNowButton.h"
#include "ui/overview/ProportionalLayout.h"
#include "ui/overview/RecentActivityCard.h"
#include "ui/overview/StartingPointNotice.h"
#include "ui/overview/StorageOverTimeCard.h"
#include "ui/overview/SummaryBlocks.h"
#include "ui/overview/WhereItWentCard.h"

#include <QBoxLayout>

namespace tallyro::ui {

// Members are initialised in their declaration order. That order puts m_backToToday and m_checkNow
// before m_header, which takes them, and m_middle before the three cards parented to it.
// Reordering the header's fields would pass uninitialised pointers along.
OverviewPage::OverviewPage(app::AppModel &model, QWidget *parent)
    : PageScroll(parent),
      m_model(model),
      m_backToToday(
          new StyledButton(std::make_unique<SecondaryActionStyle>(), tr("Back to Today"))),
      m_checkNow(new CheckNowButton(model)),
      m_header(new PageHeader(tr("Overview"), QString(),
                              {m_backToToday, new ScopePicker(model),
                               new app::ExportButton(model, false), m_checkNow})),
      m_notice(new StartingPointNotice(model)),
      m_summary(new SummaryBlocks(
          model,
          [&model](history::DirectionFilter direction) {
              // A summary block opens the activity page for its direction with no folder filter.
              model.showActivity(direction, std::nullopt);
          },
          summarySpacing)),
      m_before(new BeforeTallyroCard(model)),
      m_middle(new QWidget),
      m_storage(new StorageOverTimeCard(model, m_middle)),
      m_where(new WhereItWentCard(model, m_middle)),
      m_calendar(new CalendarCard(model, m_middle)),
      m_recent(new RecentActivityCard(model))
{
    setObjectName(u"page.overview"_qs);
    m_backToToday->setObjectName(u"backToToday"_qs);
    m_backToToday->setFocusPolicy(Qt::StrongFocus);
    // today is looked up at click time, so the button follows a history that has changed since
    // construction.
    connect(m_backToToday, &QAbstractButton::clicked, this,
            [this] { m_model.selectDay(m_model.history().today); });
    // The casts give the initializer list a single element type; m_middle is already a QWidget
    // pointer.
    for (QWidget *section : {static_cast<QWidget *>(m_header), static_cast<QWidget *>(m_notice),
                             static_cast<QWidget *>(m_summary), static_cast<QWidget *>(m_before),
                             m_middle, static_cast<QWidget *>(m_recent)})
        addSection(section);

    // historyChanged drives both refreshes, because a new history can change today, the day's
    // state and whether any change is recorded.
    for (const auto changed : {&app::AppModel::selectedDayChanged, &app::AppModel::scopeChanged,
                               &app::AppModel::historyChanged})
        connect(&m_model, changed, this, &OverviewPage::showDay);
    for (const auto changed : {&app::AppModel::modeChanged, &app::AppModel::historyChanged})
        connect(&m_model, changed, this, &OverviewPage::showMode);
    connect(this, &PageScroll::widthClassChanged, this, [this](WidthClass widthClass) {
        arrangeMiddle(widthClass);
        showDay();
    });
    arrangeMiddle(widthClass());
    showDay();
    showMode();
}

const std::vector<double> &OverviewPage::middleRatios()
{
    // The weights are for the storage chart, where it went and the calendar, in the order
    // arrangeMiddle adds them. ProportionalLayout divides by their sum, 100, so they need not add
    // up to 1.
    static const std::vector<double> ratios{45, 30, 25};
    return ratios;
}

QString OverviewPage::daySentence(history::LocalDay day, history::LocalDay today)
{
    if (day == today)
        return tr("Today's storage changes");
    return tr("Storage changes on %1").arg(day.weekdayLabel());
}

bool OverviewPage::showsStartingPointNotice(const app::AppMode &mode,
                                            const history::HistorySnapshot &history)
{
    return mode.is(app::AppMode::Kind::tracking) && !history.hasRecordedChanges();
}

OverviewPage::MiddleRow OverviewPage::middleRow(WidthClass widthClass)
{
    // A width class outside the listed ones also falls through to stacked.
    switch (widthClass) {
    case WidthClass::wide:
        return MiddleRow::proportional;
    case WidthClass::medium:
        return MiddleRow::twoColumns;
    case WidthClass::narrow:
        break;
    }
    return MiddleRow::stacked;
}

void OverviewPage::showDay()
{
    const history::HistorySnapshot &history = m_model.history();
    const history::LocalDay day = m_model.selectedDay();
    m_header->setSubtitle(daySentence(day, history.today));
    // On today itself the button would do nothing, so it is hidden.
    m_backToToday->setVisible(day != history.today);
    m_summary->setInputs({day, history.dayState(day, m_model.scope()), m_model.scope(),
                          widthClass()});
}

void OverviewPage::showMode()
{
    m_notice->setVisible(showsStartingPointNotice(m_model.mode(), m_model.history()));
    m_checkNow->setVisible(m_model.mode().is(app::AppMode::Kind::tracking));
}

void OverviewPage::arrangeMiddle(WidthClass widthClass)
{
    // The cards stay; only the layout that places them is made anew.
    delete m_middle->layout();
    const MiddleRow arrangement = middleRow(widthClass);
    // The calendar is told it is narrow only in the narrow class, even though twoColumns also
    // gives it less room.
    m_calendar->setNarrow(widthClass == WidthClass::narrow);
    if (arrangement == MiddleRow::proportional) {
        auto *row = new ProportionalLayout(middleRatios(), middleSpacing, m_middle);
        row->addWidget(m_storage);
        row->addWidget(m_where);
        row->addWidget(m_calendar);
        return;
    }
    if (arrangement == MiddleRow::twoColumns) {
        auto *row = new QHBoxLayout(m_middle);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(int(middleSpacing));
        auto *left = new QVBoxLayout;
        left->setSpacing(sectionSpacing);
        left->addWidget(m_storage);
        left->addWidget(m_calendar);
        // With stretch 1 on each side, the left column and where it went share the width equally.
        // AlignTop keeps where it went at its own height instead of stretching it to the column's
        // height.
        row->addLayout(left, 1);
        row->addWidget(m_where, 1, Qt::AlignTop);
        return;
    }
    auto *column = new QVBoxLayout(m_middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sectionSpacing);
    column->addWidget(m_storage);
    column->addWidget(m_where);
    // In a row of its own the narrower calendar is measured at its own width.
    auto *calendarLine = new QHBoxLayout;
    calendarLine->addWidget(m_calendar);
    // The trailing stretch leaves the calendar at its preferred width instead of filling the row.
    calendarLine->addStretch();
    column->addLayout(calendarLine);
}

} // namespace tallyro::ui
