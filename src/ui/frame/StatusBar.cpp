/*
 * Builds the bottom status strip and keeps it current. The constructor places a running row and an
 * idle row in the same slot, then the example dot and the trailing text, and connects the model's
 * signals to `refresh`. `refresh` recomputes a StatusLine through `makeStatusLine`, shows one of
 * the two rows, fills every text and assembles the accessible description. The Stop link passes
 * the request to the model through a coroutine.
 */
#include "ui/frame/StatusBar.h"

#include "app/AppModel.h"
#include "ui/foundation/DiamondDot.h"
#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/frame/BandGround.h"
#include "ui/frame/OneLineText.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>

namespace tallyro::ui {

namespace {

// The new horizontal layout is installed on `owner`, with no margins and the given spacing.
QHBoxLayout *row(QWidget *owner, int spacing)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Hands the stop to the model and returns at once; stopping never fails.
QCoro::Task<> stop(QPointer<app::AppModel> model)
{
    if (!model)
        co_return;
    // The task is kept and awaited, so the coroutine ends only once the model's stop has finished.
    // The QPointer check ends the call at once if the model no longer exists when it starts.
    QCoro::Task<> stopping = model->stopCheck();
    co_await stopping;
}

} // namespace

StatusBar::StatusBar(app::AppModel &model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_model(model),
      m_running(new QWidget(this)),
      m_progress(new QProgressBar(m_running)),
      m_runningText(new OneLineText({}, TLText::caption, m_running)),
      m_stop(new StyledButton(std::make_unique<LinkActionStyle>(), tr("Stop"), m_running)),
      m_idle(new QWidget(this)),
      m_lastChecked(new OneLineText({}, TLText::caption, m_idle)),
      m_included(new OneLineText({}, TLText::caption, m_idle)),
      m_noticeSeparator(separator()),
      m_notice(new OneLineText({}, TLText::caption, m_idle)),
      m_exampleDot(new DiamondDot(ThemeColor::estimate(), 5, this)),
      m_trailing(new StyledText({}, TLText::caption, this))
{
    setObjectName(QStringLiteral("statusBar"));
    setAccessibleName(tr("Status"));
    m_stop->setObjectName(QStringLiteral("stopCheck"));
    // A range of 0 to 0 makes the bar show busy activity instead of a fraction.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(60, 6);
    m_progress->setAccessibleName(tr("Checking"));

    QHBoxLayout *running = row(m_running, 12);
    running->addWidget(m_progress, 0, Qt::AlignVCenter);
    running->addWidget(m_runningText);
    running->addWidget(m_stop, 0, Qt::AlignVCenter);
    running->addStretch(1);

    QHBoxLayout *idle = row(m_idle, 12);
    // The texts keep their natural widths and give way only when the bar runs short.
    idle->addWidget(m_lastChecked);
    // This dot, between the last-checked and included texts, stays visible. Only the one kept in
    // `m_noticeSeparator` is hidden together with the notice.
    idle->addWidget(separator());
    idle->addWidget(m_included);
    idle->addWidget(m_noticeSeparator);
    idle->addWidget(m_notice);
    idle->addStretch(1);
    for (OneLineText *text : {m_runningText, m_lastChecked, m_included})
        text->setColor(ThemeColor::inkSecondary());
    m_notice->setObjectName(QStringLiteral("statusNotice"));
    m_notice->setColor(ThemeColor::attention());

    QHBoxLayout *bar = row(this, 12);
    bar->setContentsMargins(sidePadding, verticalPadding + 1, sidePadding, verticalPadding);
    // Both rows take stretch 1 in the same slot. `refresh` hides one of them, so the visible row
    // gets all the room.
    bar->addWidget(m_running, 1);
    bar->addWidget(m_idle, 1);
    bar->addSpacing(16);
    bar->addWidget(m_exampleDot, 0, Qt::AlignVCenter);
    // The layout still adds its 12-pixel spacing before the trailing text, so this -6 spacer
    // leaves a net gap of 6 pixels after the dot.
    bar->addSpacing(6 - 12);
    bar->addWidget(m_trailing, 0, Qt::AlignVCenter);
    m_trailing->setObjectName(QStringLiteral("statusTrailing"));
    m_trailing->setColor(ThemeColor::inkSecondary());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(m_stop, &QAbstractButton::clicked, this,
            [this] { stop(QPointer<app::AppModel>(&m_model)); });
    for (auto changed : {&app::AppModel::historyChanged, &app::AppModel::checkingChanged,
                         &app::AppModel::modeChanged, &app::AppModel::checksPausedChanged,
                         &app::AppModel::checkIntervalChanged, &app::AppModel::recordsChanged,
                         &app::AppModel::unreadableChanged,
                         &app::AppModel::checkFailuresChanged,
                         &app::AppModel::accessHindrancesChanged})
        connect(&model, changed, this, &StatusBar::refresh);
    refresh();
}

StyledText *StatusBar::separator()
{
    // Each call makes a new middle dot parented to `m_idle` and marked decorative. The spoken form
    // of the line is built separately in `refresh`.
    auto *dot = new StyledText(QStringLiteral("\u00B7"), TLText::caption, m_idle,
                               AccessibleKind::decorative);
    dot->setColor(ThemeColor::inkSecondary());
    return dot;
}

void StatusBar::refresh()
{
    m_line = makeStatusLine(m_model);
    m_running->setVisible(m_line.running);
    m_idle->setVisible(!m_line.running);
    m_runningText->setText(m_line.runningText);
    m_lastChecked->setText(m_line.lastChecked);
    m_included->setText(m_line.included);
    m_noticeSeparator->setVisible(m_line.notice.has_value());
    m_notice->setVisible(m_line.notice.has_value());
    // With no notice, the text is emptied as well as hidden, so an earlier notice is not left
    // behind in the widget.
    m_notice->setText(m_line.notice.value_or(QString()));
    // The dot appears only with the example mark. The trailing text shows with both the example
    // mark and the schedule.
    m_exampleDot->setVisible(m_line.trailing == StatusLine::Trailing::exampleMark);
    m_trailing->setVisible(m_line.trailing != StatusLine::Trailing::none);
    m_trailing->setText(m_line.trailingText);
    // The spoken order follows what is visible: the running text alone while checking, otherwise
    // last checked, included and any notice. The trailing text follows when it is not empty, e.g.
    // "Last checked 9:41, 3 locations included, Checks every 15 min".
    QStringList spoken{m_line.running ? m_line.runningText : m_line.lastChecked};
    if (!m_line.running) {
        spoken << m_line.included;
        if (m_line.notice)
            spoken << *m_line.notice;
    }
    if (!m_line.trailingText.isEmpty())
        spoken << m_line.trailingText;
    setAccessibleDescription(spoken.join(QStringLiteral(", ")));
}

void StatusBar::paintEvent(QPaintEvent *)
{
    paintBandGround(*this, environment(), ThemeColor::groundBar(), Qt::TopEdge);
}

} // namespace tallyro::ui
