/*
 * A card about the storage that file dates suggest arrived before tracking began in the current
 * scope. refresh() rebuilds the estimate summary whenever the model's history, scope or estimate
 * folders change. It hides the card when there is no summary; otherwise it swaps freshly built
 * content into the content slot. texts() turns a summary into the card's sentences. The link
 * selects the last estimated day and opens the storage history. paintEvent draws a raised fill
 * with a dashed border in the growth colour.
 */
#include "ui/overview/BeforeTallyroCard.h"

#include "app/AppModel.h"
#include "history/ByteFormat.h"
#include "ui/activity/DashedBorder.h"
#include "ui/activity/EstimatedBadge.h"
#include "ui/activity/PathDisplay.h"
#include "ui/frame/ParagraphText.h"
#include "ui/frame/WrappedText.h"
#include "ui/foundation/CapsText.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/OneLineName.h"
#include "ui/foundation/SignedBytes.h"
#include "ui/foundation/StyledButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tallyro::ui {

namespace {

constexpr double borderWidth = 1.5;

// Plain styled text in secondary ink, for the card's smaller lines.
StyledText *secondaryText(const QString &text, TLText style)
{
    auto *made = new StyledText(text, style);
    made->setColor(ThemeColor::inkSecondary());
    return made;
}

} // namespace

BeforeTallyroCard::BeforeTallyroCard(app::AppModel &model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_model(model),
      m_layout(new QVBoxLayout(this)),
      m_content(*m_layout, 0)
{
    setObjectName(u"before-tallyro"_qs);
    setAccessibleName(tr("Before Tallyro, estimated"));
    m_layout->setContentsMargins(16, 16, 16, 16);
    for (const auto changed : {&app::AppModel::historyChanged, &app::AppModel::scopeChanged,
                               &app::AppModel::estimateFoldersChanged})
        connect(&m_model, changed, this, &BeforeTallyroCard::refresh);
    // Run once here so the card starts shown or hidden to match the model, before any signal
    // arrives.
    refresh();
}

BeforeTallyroCard::Texts
BeforeTallyroCard::texts(const history::EstimateSummary &summary,
                         const history::HistorySnapshot &history,
                         const std::vector<history::FolderSummary> &estimateFolders,
                         const QString &home)
{
    Texts made;
    // The amount is the signed text of the summary's total bytes, prefixed with "About".
    made.amount = tr("About %1").arg(SignedBytes::signedText(summary.totals.bytes));
    const std::int64_t files = summary.totals.files;
    // For example, 1,234 files between the first and last estimated days; the noun is singular
    // only when the count is exactly one.
    made.period = tr("in %1 %2 created %3 – %4")
                      .arg(QLocale().toString(qlonglong(files)),
                           files == 1 ? tr("file") : tr("files"),
                           summary.days.lowerBound.shortLabel(),
                           summary.days.upperBound.shortLabel());
    if (summary.largestWeek)
        made.largestWeek = tr("Largest estimated week: week of %1, about %2.")
                               .arg(summary.largestWeek->start.shortLabel(),
                                    SignedBytes::signedText(summary.largestWeek->totals.bytes));
    // Only the first entry of estimateFolders is described. The folder line is left out when there
    // are no entries or the history no longer holds that folder's location.
    if (estimateFolders.empty())
        return made;
    const history::FolderSummary &folder = estimateFolders.front();
    const std::optional<history::TrackedLocation> location =
        history.location(folder.ref.locationID);
    if (!location)
        return made;
    // A reference without components is the location itself, so the location's name is used;
    // otherwise the name is the last path component.
    const QString name = folder.ref.components.empty()
        ? oneLineName(location->name)
        : oneLineFolderName(folder.ref.components.back());
    made.largestFolder = tr("Largest estimated folder: %1 (%2), about %3.")
                             .arg(isolatedName(name),
                                  isolatedPath(abbreviatedPath(
                                      location->joinedPath(folder.ref.components), home)),
                                  SignedBytes::signedText(folder.totals.added));
    return made;
}

QString BeforeTallyroCard::caveat()
{
    return tr("A file's creation date can come from when it was copied or restored, so this "
              "isn't a record of when it arrived on this computer. Estimates are never added to "
              "measured totals.");
}

void BeforeTallyroCard::showInStorageHistory()
{
    if (!m_summary)
        return;
    // Does nothing until a summary exists. Otherwise it selects the summary's last day and only
    // then switches to the history page.
    m_model.selectDay(m_summary->days.upperBound);
    m_model.setDestination(app::Destination::history);
}

void BeforeTallyroCard::refresh()
{
    // Recomputed from the model's current history, scope and calendar on every call.
    m_summary = history::EstimateSummary::make(m_model.history(), m_model.scope(),
                                               m_model.calendar());
    setVisible(m_summary.has_value());
    // When there is no summary the old content stays in the slot, but the card is hidden.
    if (m_summary)
        m_content.replace(makeContent(*m_summary));
}

QWidget *BeforeTallyroCard::makeContent(const history::EstimateSummary &summary)
{
    // Uses the default home path for abbreviating the folder's path.
    const Texts words =
        texts(summary, m_model.history(), m_model.estimateFolders());
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    auto *heading = new CapsText(tr("Before Tallyro"), TLText::label);
    heading->setColor(ThemeColor::inkSecondary());
    title->addWidget(heading);
    title->addWidget(new EstimatedBadge);
    title->addStretch();
    auto *show = new StyledButton(std::make_unique<LinkActionStyle>(),
                                  tr("Show in Storage history"));
    show->setObjectName(u"showInStorageHistory"_qs);
    show->setFocusPolicy(Qt::StrongFocus);
    connect(show, &QAbstractButton::clicked, this, &BeforeTallyroCard::showInStorageHistory);
    title->addWidget(show);
    column->addLayout(title);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(12);
    auto *amount = new StyledText(words.amount, TLText::figure);
    amount->setColor(ThemeColor::growthInk());
    // The amount and the period sentence share a baseline, so the large figure and the smaller
    // text line up on their first line.
    figures->addWidget(amount, 0, Qt::AlignBaseline);
    figures->addWidget(
        new ParagraphText(words.period, TLText::secondary, ThemeColor::inkSecondary()), 1,
        Qt::AlignBaseline);
    column->addLayout(figures);
    column->addWidget(new ParagraphText(tr("Estimated from file dates. Earlier deletions "
                                           "aren't included."),
                                       TLText::secondary, ThemeColor::ink()));
    if (words.largestWeek)
        column->addWidget(secondaryText(*words.largestWeek, TLText::caption));
    if (words.largestFolder) {
        column->addWidget(new WrappedText(*words.largestFolder, TLText::caption,
                                          ThemeColor::inkSecondary(), 2));
    }
    column->addWidget(new ParagraphText(caveat(), TLText::caption, ThemeColor::inkSecondary()));
    return content;
}

void BeforeTallyroCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole rectangle is filled first, and the border is drawn over it: 6-on, 4-off dashes,
    // 1.5 wide, in the growth fill at 0.8 opacity.
    painter.fillRect(rect(), ThemeColor::surfaceRaised().resolve(environment()));
    drawDashedBorder(painter, rect(), ThemeColor::growthFill().resolve(environment(), 0.8),
                     {6, 4}, borderWidth);
}

} // namespace tallyro::ui
