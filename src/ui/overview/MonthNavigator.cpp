/*
 * Builds the header row of a month calendar and turns its buttons into requests. The chevrons emit
 * monthChangeRequested with -1 or +1, and the optional Today button emits todayRequested. The
 * caller moves the month itself, then calls setMonth to relabel the title and setCanGoBack or
 * setCanGoForward to enable the chevrons. The static canGoBack and canGoForward give the values
 * for those setters. The widget keeps no month of its own; the title text is the only trace of it.
 */
#include "ui/overview/MonthNavigator.h"

#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/StyledText.h"
#include "ui/overview/ChevronButton.h"

#include <QHBoxLayout>

#include <utility>

namespace tallyro::ui {

namespace {

constexpr int rowSpacing = 8;
constexpr int titleGap = 8;

} // namespace

MonthNavigator::MonthNavigator(history::LocalDay month, bool showsToday, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_title(new StyledText(month.monthLabel(), TLText::bodyEmphasis, this)),
      m_previous(new ChevronButton(QStringLiteral("chevron.left"), tr("Previous month"), this)),
      m_next(new ChevronButton(QStringLiteral("chevron.right"), tr("Next month"), this))
{
    setObjectName(QStringLiteral("monthNavigator"));
    m_title->setObjectName(QStringLiteral("monthTitle"));
    m_previous->setObjectName(QStringLiteral("previousMonth"));
    m_next->setObjectName(QStringLiteral("nextMonth"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(rowSpacing);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addSpacing(titleGap);
    row->addStretch();
    // m_today is created only here, so without showsToday it stays null, and the showsToday()
    // accessor reports exactly that.
    if (showsToday) {
        m_today = new StyledButton(std::make_unique<LinkActionStyle>(), tr("Today"), this);
        m_today->setObjectName(QStringLiteral("todayButton"));
        connect(m_today, &StyledButton::clicked, this, &MonthNavigator::todayRequested);
        row->addWidget(m_today, 0, Qt::AlignVCenter);
    }
    // The stretch before these pushes Today and both chevrons to the right end, while titleGap
    // keeps a minimum gap after the title.
    row->addWidget(m_previous, 0, Qt::AlignVCenter);
    row->addWidget(m_next, 0, Qt::AlignVCenter);
    // Each chevron only asks for a one-month step. The limit comes from the caller through
    // setCanGoBack and setCanGoForward, because a disabled button emits no clicked.
    connect(m_previous, &ChevronButton::clicked, this, [this] { emit monthChangeRequested(-1); });
    connect(m_next, &ChevronButton::clicked, this, [this] { emit monthChangeRequested(1); });
}

void MonthNavigator::setMonth(history::LocalDay month)
{
    m_title->setText(month.monthLabel());
}

void MonthNavigator::setCanGoBack(bool enabled)
{
    m_previous->setEnabled(enabled);
}

void MonthNavigator::setCanGoForward(bool enabled)
{
    m_next->setEnabled(enabled);
}

// The (year, month) pairs compare year first, so the day within the month is ignored. A shown
// month (Y, 3) against a first history day in (Y, 3) gives equal pairs and false. (Y, 4) gives
// true, and (Y, 1) against (Y-1, 12) also gives true.
bool MonthNavigator::canGoBack(history::LocalDay month, history::LocalDay firstHistoryDay)
{
    return std::pair(month.year, month.month) > std::pair(firstHistoryDay.year,
                                                          firstHistoryDay.month);
}

bool MonthNavigator::canGoForward(history::LocalDay month, history::LocalDay today)
{
    // Forward is allowed only while the shown month is strictly before today's month, so today's
    // month is the last one reachable.
    return std::pair(month.year, month.month) < std::pair(today.year, today.month);
}

QString MonthNavigator::title() const
{
    // The month is read back from the label's text, as setMonth last wrote it.
    return m_title->text();
}

} // namespace tallyro::ui
