/*
 * Builds the daily statement panel for the model's selected day. refresh discards the whole body
 * and builds a new one, so every update is a full rebuild. makeBody turns the day's state into
 * DailyStatementContent and takes one branch per kind. Recorded and estimated days also get a
 * folder list from addFolders, and that call is what sets m_contributors. m_fillsHeight, fixed at
 * construction, decides whether that list scrolls inside the panel or sits directly in the column.
 */
#include "ui/history/DailyStatement.h"

#include "app/AppModel.h"
#include "history/ByteFormat.h"
#include "history/FolderGrouping.h"
#include "ui/activity/ActivityPage.h"
#include "ui/activity/ContributorsList.h"
#include "ui/activity/EstimatedBadge.h"
#include "ui/foundation/CapsText.h"
#include "ui/foundation/DiamondBadge.h"
#include "ui/foundation/FocusFollowingScroll.h"
#include "ui/foundation/Hairline.h"
#include "ui/foundation/SignedBytes.h"
#include "ui/foundation/Themed.h"
#include "ui/frame/ParagraphText.h"
#include "ui/history/DailyStatementContent.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tallyro::ui {

namespace {

// The folder depth and the row limit handed to folderSummaries.
constexpr std::size_t folderDepth = 2;
constexpr std::size_t folderLimit = 12;
// Keeps a few rows of the scrolling folder list visible when the panel is given little height.
constexpr int scrolledListMinimum = 120;

// The label has no parent until a layout adopts it, and the layout's widget then owns it.
StyledText *styled(const QString &text, TLText style, ThemeColor color)
{
    auto *label = new StyledText(text, style);
    label->setColor(color);
    return label;
}

CapsText *capsLabel(const QString &text)
{
    auto *label = new CapsText(text, TLText::label);
    label->setColor(ThemeColor::inkSecondary());
    return label;
}

// A zero amount is drawn in plain ink, so it never reads as growth or reduction.
QWidget *figure(const QString &title, std::int64_t bytes, DiamondBadge::Kind kind,
                ThemeColor color)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new DiamondBadge(kind, 15), 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(styled(title, TLText::caption, ThemeColor::inkSecondary()));
    column->addWidget(styled(history::formatBytes(bytes), TLText::figureInline,
                             bytes == 0 ? ThemeColor::ink() : color));
    row->addLayout(column);
    // One element for assistive technology: the title with its amount.
    box->setAccessibleName(title + u" "_qs + history::formatBytes(bytes));
    return box;
}

} // namespace

// refresh runs here so the panel has a body from the start.
DailyStatement::DailyStatement(app::AppModel &model, bool fillsHeight, QWidget *parent)
    : Panel(12, parent), m_model(model), m_fillsHeight(fillsHeight)
{
    setObjectName(u"daily-statement"_qs);
    setAccessibleName(tr("Daily statement"));
    setSizePolicy(QSizePolicy::Expanding, fillsHeight ? QSizePolicy::Expanding
                                                      : QSizePolicy::Minimum);
    refresh();
}

void DailyStatement::refresh()
{
    // The old body is taken out of the layout and hidden at once, but deleting it is left to the
    // event loop, so an event still being handled inside it does not find it gone.
    if (m_body) {
        column()->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = makeBody();
    // Stretch 1 lets the body take any spare height when the panel fills its height.
    column()->addWidget(m_body, 1);
    updateGeometry();
}

void DailyStatement::environmentChanged()
{
    // The folder list hands its rows its own environment when it is filled: it is given
    // the panel's and filled again.
    refresh();
    Panel::environmentChanged();
}

QWidget *DailyStatement::makeBody()
{
    const history::HistorySnapshot &snapshot = m_model.history();
    const history::LocalDay day = m_model.selectedDay();
    const history::DayState state = snapshot.dayState(day, m_model.scope());
    // Untracked locations' estimate is only looked up for recorded days; every other kind passes
    // no estimate.
    const auto alsoEstimated = state.isRecorded()
                                   ? snapshot.estimate(day, m_model.scope())
                                   : std::nullopt;
    const DailyStatementContent content = DailyStatementContent::of(state, alsoEstimated);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(capsLabel(tr("Daily statement")));
    column->addWidget(styled(day.weekdayLabel(), TLText::bodyEmphasis, ThemeColor::ink()));
    // Reset before the branches because the old list is deleted with the old body; only addFolders
    // sets it again.
    m_contributors = nullptr;
    switch (content.kind) {
    case history::DayState::Kind::recorded:
        addRecorded(column, content);
        break;
    case history::DayState::Kind::estimated:
        addEstimated(column, content);
        break;
    case history::DayState::Kind::future:
        column->addWidget(styled(content.message, TLText::body, ThemeColor::inkSecondary()));
        break;
    case history::DayState::Kind::noCheck:
        // A dash stands in for the figure on a day without a check.
        column->addWidget(styled(u"\u2014"_qs, TLText::figure, ThemeColor::inkSecondary()));
        column->addWidget(styled(content.message, TLText::body, ThemeColor::inkSecondary()));
        column->addWidget(new ParagraphText(tr("Changes made while Tallyro wasn't checking "
                                               "appear on the next day with a check."),
                                            TLText::caption, ThemeColor::inkSecondary()));
        break;
    }
    // A trailing stretch pushes the content up unless a scrolling folder list is there to take the
    // spare height itself.
    if (!m_contributors || !m_fillsHeight)
        column->addStretch();
    return body;
}

void DailyStatement::addRecorded(QVBoxLayout *column, const DailyStatementContent &content)
{
    // The net is added minus freed and can be negative.
    column->addWidget(new SignedBytes(content.net, TLText::figure));
    auto *figures = new QHBoxLayout;
    figures->setSpacing(16);
    figures->addWidget(figure(tr("Added"), content.added, DiamondBadge::Kind::plus,
                              ThemeColor::growthInk()));
    figures->addWidget(figure(tr("Freed"), content.freed, DiamondBadge::Kind::minus,
                              ThemeColor::reductionInk()));
    figures->addStretch();
    column->addLayout(figures);
    column->addWidget(styled(content.countLine, TLText::caption, ThemeColor::inkSecondary()));
    // Drawn in the attention colour so a partial check stands out from the other notes.
    if (content.partialNote)
        column->addWidget(
            new ParagraphText(*content.partialNote, TLText::caption, ThemeColor::attention()));
    if (content.alsoEstimatedNote)
        column->addWidget(new ParagraphText(*content.alsoEstimatedNote, TLText::caption,
                                            ThemeColor::inkSecondary()));
    addFolders(column);
}

void DailyStatement::addEstimated(QVBoxLayout *column, const DailyStatementContent &content)
{
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(styled(tr("Before Tallyro"), TLText::secondary,
                              ThemeColor::inkSecondary()));
    heading->addWidget(new EstimatedBadge);
    heading->addStretch();
    column->addLayout(heading);
    column->addWidget(styled(content.estimateAmount, TLText::figure, ThemeColor::growthInk()));
    column->addWidget(new ParagraphText(content.estimateFilesLine, TLText::caption,
                                        ThemeColor::inkSecondary()));
    column->addWidget(new ParagraphText(
        tr("Estimated from file dates. Earlier deletions aren't included."), TLText::caption,
        ThemeColor::ink()));
    addFolders(column);
}

void DailyStatement::addFolders(QVBoxLayout *column)
{
    column->addSpacing(4);
    column->addWidget(new Hairline);
    column->addSpacing(4);
    column->addWidget(capsLabel(tr("By folder")));

    // A folder click opens activity for that folder in both directions.
    m_contributors = new ContributorsList([this](const history::FolderRef &folder) {
        m_model.showActivity(history::DirectionFilter::all, folder);
    });
    // An estimated day lists the folders of its estimates; any other day lists its recorded
    // changes.
    const auto &changes = m_model.selectedDayIsEstimate() ? m_model.selectedDayEstimates()
                                                           : m_model.selectedDayChanges();
    // Must come before setContributors, because the list passes its environment to its rows when
    // it is filled.
    shareEnvironment(*this, m_contributors);
    // While details are still loading, an empty list shows the loading message instead of claiming
    // there were no changes.
    m_contributors->setContributors(m_model.history(),
                                    history::folderSummaries(changes, folderDepth, folderLimit),
                                    m_model.detailsLoading()
                                        ? ActivityPage::loadingMessage()
                                        : tr("No changes recorded for this date."));
    // At natural height the list sits directly in the column and grows with its rows.
    if (!m_fillsHeight) {
        column->addWidget(m_contributors);
        return;
    }
    // Themed, so the rows inside take the panel's appearance.
    auto *scroller = new Themed<QScrollArea>;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport and the list are left unfilled so the panel's background shows through.
    scroller->viewport()->setAutoFillBackground(false);
    scroller->setMinimumHeight(scrolledListMinimum);
    scroller->setWidget(m_contributors);
    followFocusWithin(*scroller);
    m_contributors->setAutoFillBackground(false);
    column->addWidget(scroller, 1);
}

} // namespace tallyro::ui
