/*
 * A small storage-history card: a section title, a month navigator, a month calendar and a link to
 * the storage-history page. The navigator, the calendar and the link only call into the AppModel.
 * The model's month, selected-day, history and scope signals call showMonth, which pushes the
 * model's state back into the navigator and calendar.
 */
#include "ui/overview/CalendarCard.h"

#include "app/AppModel.h"
#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/overview/MonthCalendar.h"
#include "ui/overview/MonthNavigator.h"

#include <QVBoxLayout>

namespace tallyro::ui {

CalendarCard::CalendarCard(app::AppModel &model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_model(model),
      m_navigator(new MonthNavigator(model.calendarMonth(), false)),
      m_calendar(new MonthCalendar(calendarInputs(model))),
      m_open(new StyledButton(std::make_unique<LinkActionStyle>(), tr("Open Storage history")))
{
    setObjectName(u"card.calendar"_qs);
    setAccessibleName(tr("Storage history"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new SectionTitle(tr("Storage history")));
    column->addWidget(m_navigator);
    column->addWidget(m_calendar);
    column->addWidget(m_open, 0, Qt::AlignLeft);
    column->addStretch();

    m_open->setObjectName(u"openStorageHistory"_qs);
    m_open->setFocusPolicy(Qt::StrongFocus);
    connect(m_open, &QAbstractButton::clicked, this,
            [this] { m_model.setDestination(app::Destination::history); });
    // The navigator sends a relative step; the new month is the model's month moved by that many
    // months in the model's calendar, so -1 from March gives February.
    connect(m_navigator, &MonthNavigator::monthChangeRequested, this, [this](int months) {
        m_model.setCalendarMonth(m_model.calendarMonth().addingMonths(months,
                                                                      m_model.calendar()));
    });
    connect(m_calendar, &MonthCalendar::daySelected, this,
            [this](history::LocalDay day) { m_model.selectDay(day); });
    for (const auto changed :
         {&app::AppModel::calendarMonthChanged, &app::AppModel::selectedDayChanged,
          &app::AppModel::historyChanged, &app::AppModel::scopeChanged})
        connect(&m_model, changed, this, &CalendarCard::showMonth);
    // Also sets the navigator's back and forward limits, which nothing in the constructor sets.
    showMonth();
}

MonthCalendarModel::Inputs CalendarCard::calendarInputs(const app::AppModel &model)
{
    const history::HistorySnapshot &history = model.history();
    // The day callbacks hold a pointer to the model and read its history and scope on each call,
    // so they see current data. They need the model to outlive the calendar that calls them.
    const app::AppModel *source = &model;
    return {model.calendarMonth(),
            model.selectedDay(),
            history.today,
            model.windowFirstDay(),
            [source](history::LocalDay day) {
                return source->history().dayState(day, source->scope());
            },
            [source](history::LocalDay day) {
                return source->history().estimate(day, source->scope());
            },
            true};
}

void CalendarCard::setNarrow(bool narrow)
{
    // The narrow class caps the width at 360; otherwise the cap is lifted.
    setMaximumWidth(narrow ? narrowMaximumWidth : QWIDGETSIZE_MAX);
}

void CalendarCard::showMonth()
{
    const history::LocalDay month = m_model.calendarMonth();
    m_navigator->setMonth(month);
    // Going back is limited by the window's first day, and going forward by today.
    m_navigator->setCanGoBack(MonthNavigator::canGoBack(month, m_model.windowFirstDay()));
    m_navigator->setCanGoForward(MonthNavigator::canGoForward(month, m_model.history().today));
    m_calendar->setInputs(calendarInputs(m_model));
}

} // namespace tallyro::ui
