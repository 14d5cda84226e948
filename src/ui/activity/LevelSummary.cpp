/*
 * Shows a level's count and amounts as a row of parts that becomes a column when the row does not
 * fit. The constructor builds the parts once; resizeEvent measures their side-by-side width
 * against the widget's width and flips the layout's direction and spacing. minimumSizeHint reports
 * the widest single part, so the widget may shrink to the stacked form.
 */
#include "ui/activity/LevelSummary.h"

#include "ui/activity/EstimatedBadge.h"
#include "ui/activity/RowParts.h"
#include "ui/foundation/StyledText.h"
#include "ui/frame/FirstFit.h"

#include <QBoxLayout>

#include <algorithm>

namespace tallyro::ui {

namespace {

// A label in secondary ink beside its value in the amount's own colour.
QWidget *amountPair(const LevelSummaryContent::Amount &amount)
{
    auto *pair = new QWidget;
    auto *line = new QHBoxLayout(pair);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    line->addWidget(
        RowParts::quietText(amount.label, TLText::secondary, ThemeColor::inkSecondary()));
    line->addWidget(RowParts::quietText(amount.value, TLText::figureInline, amount.color));
    return pair;
}

} // namespace

LevelSummary::LevelSummary(const LevelSummaryContent &content, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::text)
{
    setObjectName(u"explorer-level-summary"_qs);
    // Assistive technology reads the whole summary as one text.
    setAccessibleName(content.spoken());
    m_items = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_items->setContentsMargins(0, 0, 0, 0);
    m_items->setSpacing(lineSpacing);
    // Without this the layout would hold the widget's minimum at the side-by-side width, and it
    // could never get narrow enough to stack.
    m_items->setSizeConstraint(QLayout::SetNoConstraint);
    if (content.isEstimate)
        m_parts.push_back(new EstimatedBadge);
    m_parts.push_back(
        RowParts::quietText(content.count, TLText::secondary, ThemeColor::inkSecondary()));
    for (const LevelSummaryContent::Amount &amount : content.amounts)
        m_parts.push_back(amountPair(amount));
    for (QWidget *part : m_parts)
        m_items->addWidget(part, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The trailing stretch keeps the parts packed to the left in the row form.
    m_items->addStretch();
}

bool LevelSummary::isStacked() const
{
    return m_items->direction() == QBoxLayout::TopToBottom;
}

QSize LevelSummary::minimumSizeHint() const
{
    int widest = 0;
    for (const QWidget *part : m_parts)
        widest = std::max(widest, part->sizeHint().width());
    // The height comes from the layout's current minimum, whichever direction it has.
    return QSize(widest, m_items->minimumSize().height());
}

void LevelSummary::resizeEvent(QResizeEvent *event)
{
    ThemedWidget::resizeEvent(event);
    // The parts' widths plus the gaps between them: parts of 60, 80 and 90 with spacing 16 need
    // 230 + 32 = 262.
    int sideBySide = lineSpacing * int(m_parts.size() - 1);
    for (const QWidget *part : m_parts)
        sideBySide += part->sizeHint().width();
    // Stacked when firstFitting, given the side-by-side width, a zero and the current width,
    // returns index 1.
    const bool stacked = firstFitting({sideBySide, 0}, width()) == 1;
    // Returns early when nothing changes, so the direction and spacing are not set again on every
    // resize.
    if (stacked == isStacked())
        return;
    m_items->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_items->setSpacing(stacked ? stackSpacing : lineSpacing);
}

} // namespace tallyro::ui
