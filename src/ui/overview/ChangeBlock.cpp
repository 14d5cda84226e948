/*
 * Builds the space added or space freed block for one day. Static helpers choose the texts, the
 * amount and its colour. makeContent puts the badge and heading, the figure, the subtitle and the
 * link into one widget, which goes to RowButton together with a spoken label. The block's contents
 * are fixed at construction, so showing another day takes a new block. Clicking runs the given
 * action.
 */
#include "ui/overview/ChangeBlock.h"

#include "history/ByteFormat.h"
#include "ui/frame/ParagraphText.h"
#include "ui/foundation/CapsText.h"
#include "ui/overview/BlockButtonStyle.h"
#include "ui/overview/BlockFrame.h"
#include "ui/overview/BlockLink.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

ChangeBlock::ChangeBlock(DiamondBadge::Kind kind, const history::DayState &state,
                         std::function<void()> action, QWidget *parent)
    : RowButton(makeContent(kind, state), spokenLabel(kind, state), texts(kind).link, parent,
                std::make_unique<BlockButtonStyle>())
{
    setObjectName(kind == DiamondBadge::Kind::plus ? u"block.spaceAdded"_qs
                                                   : u"block.spaceFreed"_qs);
    // The action is moved into the lambda, which keeps it for as long as the connection lasts.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

ChangeBlock::Texts ChangeBlock::texts(DiamondBadge::Kind kind)
{
    if (kind == DiamondBadge::Kind::plus)
        return {tr("Space added"), tr("New files & growing folders"), tr("View additions")};
    return {tr("Space freed"), tr("Removed files & smaller folders"), tr("View freed space")};
}

std::optional<std::int64_t> ChangeBlock::amount(DiamondBadge::Kind kind,
                                                const history::DayState &state)
{
    // A day that is not recorded gives no amount; makeContent then shows a dash and spokenLabel
    // says no check was recorded.
    if (!state.isRecorded())
        return std::nullopt;
    return kind == DiamondBadge::Kind::plus ? state.totals().added : state.totals().freed;
}

ThemeColor ChangeBlock::valueColor(DiamondBadge::Kind kind, std::int64_t amount)
{
    // Zero keeps plain ink so an empty day does not read as growth or reduction. Example: plus
    // with 0 gives ink, plus with 2048 gives growth ink, minus with 2048 gives reduction ink.
    if (amount == 0)
        return ThemeColor::ink();
    return kind == DiamondBadge::Kind::plus ? ThemeColor::growthInk()
                                            : ThemeColor::reductionInk();
}

QString ChangeBlock::spokenLabel(DiamondBadge::Kind kind, const history::DayState &state)
{
    const QString heading = texts(kind).heading;
    if (const std::optional<std::int64_t> bytes = amount(kind, state))
        return tr("%1: %2").arg(heading, history::formatBytes(*bytes));
    return tr("%1: no check recorded").arg(heading);
}

QWidget *ChangeBlock::makeContent(DiamondBadge::Kind kind, const history::DayState &state)
{
    const Texts words = texts(kind);
    auto *content = new QWidget;
    QVBoxLayout *column = blockFrame(content, 8);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(new DiamondBadge(kind, 18));
    auto *title = new CapsText(words.heading, TLText::label);
    title->setColor(ThemeColor::inkSecondary());
    heading->addWidget(title);
    heading->addStretch();
    column->addLayout(heading);
    // The dash in secondary ink stays unless the day has an amount.
    auto *value = new StyledText(tr("—"), TLText::figure);
    value->setColor(ThemeColor::inkSecondary());
    if (const std::optional<std::int64_t> bytes = amount(kind, state)) {
        value->setText(history::formatBytes(*bytes));
        value->setColor(valueColor(kind, *bytes));
    }
    column->addWidget(value);
    column->addWidget(
        new ParagraphText(words.subtitle, TLText::secondary, ThemeColor::inkSecondary()));
    // The stretch pushes the link to the bottom of the block whatever the subtitle's height.
    column->addStretch();
    column->addWidget(new BlockLink(words.link));
    return content;
}

} // namespace tallyro::ui
