/*
 * Builds a clickable block that sums up one day's net change. makeContent lays out a heading with
 * the day, then the signed figure or a dash, then an explanation, and on a partly checked recorded
 * day a warning line. RowButton wraps that content together with the spoken label and hint.
 * netChange and explanation feed both the visible content and the spoken label, so the two agree.
 * A click runs the action handed in.
 */
#include "ui/overview/NetChangeBlock.h"

#include "history/ByteFormat.h"
#include "ui/frame/ParagraphText.h"
#include "ui/foundation/CapsText.h"
#include "ui/foundation/SignedBytes.h"
#include "ui/overview/BlockButtonStyle.h"
#include "ui/overview/BlockFrame.h"
#include "ui/overview/BlockLink.h"
#include "ui/overview/PartialNote.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

NetChangeBlock::NetChangeBlock(history::LocalDay day, const history::DayState &state,
                               std::function<void()> action, QWidget *parent)
    : RowButton(makeContent(day, state), spokenLabel(day, state), hint(), parent,
                std::make_unique<BlockButtonStyle>())
{
    setObjectName(u"block.netChange"_qs);
    // The action is moved into the lambda, so the block holds it for its lifetime. It must be
    // callable, because an empty std::function throws std::bad_function_call when clicked.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

std::int64_t NetChangeBlock::netChange(const history::DayState &state)
{
    // Days that are not recorded report 0, so this value alone can't tell no change from no data.
    // Callers check isRecorded first, as makeContent and spokenLabel do.
    if (!state.isRecorded())
        return 0;
    // The result can be negative: 10 added and 25 freed give -15.
    return state.totals().added - state.totals().freed;
}

QString NetChangeBlock::explanation(const history::DayState &state)
{
    // Every kind is listed and there is no default, so the compiler can warn about a new kind.
    // future and noCheck fall through to the shared no-check sentence.
    switch (state.kind()) {
    case history::DayState::Kind::recorded:
        return tr("Space added minus space freed in your included locations.");
    case history::DayState::Kind::estimated:
        return tr("Before Tallyro started checking. Only an estimate from file dates is "
                  "available.");
    case history::DayState::Kind::future:
    case history::DayState::Kind::noCheck:
        break;
    }
    return tr("No check recorded for this date.");
}

QString NetChangeBlock::spokenLabel(history::LocalDay day, const history::DayState &state)
{
    // A recorded day speaks its signed figure. Any other day speaks its explanation instead, since
    // its figure would be a meaningless 0.
    if (state.isRecorded())
        return tr("Net change, %1: %2.").arg(day.fullLabel(),
                                            history::signedChangePhrase(netChange(state)));
    return tr("Net change, %1. %2").arg(day.fullLabel(), explanation(state));
}

QString NetChangeBlock::hint()
{
    return tr("Opens Activity for this date");
}

QWidget *NetChangeBlock::makeContent(history::LocalDay day, const history::DayState &state)
{
    auto *content = new QWidget;
    QVBoxLayout *column = blockFrame(content, 8);
    auto *heading = new QHBoxLayout;
    auto *title = new CapsText(tr("Net change"), TLText::label);
    title->setColor(ThemeColor::inkSecondary());
    auto *dayLabel = new StyledText(day.shortLabel(), TLText::secondary);
    dayLabel->setColor(ThemeColor::inkSecondary());
    heading->addWidget(title);
    heading->addStretch();
    // The fixed spacing after the stretch keeps the title and the day label apart when the row is
    // narrow.
    heading->addSpacing(8);
    heading->addWidget(dayLabel);
    column->addLayout(heading);
    if (state.isRecorded()) {
        column->addWidget(new SignedBytes(netChange(state), TLText::figureLarge));
    } else {
        auto *dash = new StyledText(tr("—"), TLText::figureLarge);
        dash->setColor(ThemeColor::inkSecondary());
        column->addWidget(dash);
    }
    column->addWidget(
        new ParagraphText(explanation(state), TLText::secondary, ThemeColor::inkSecondary()));
    // The partial warning is shown only on recorded days; isPartial is not consulted otherwise.
    if (state.isRecorded() && state.isPartial())
        column->addWidget(new PartialNote);
    // The stretch pins the link to the bottom of the block, whatever height the text above takes.
    column->addStretch();
    column->addWidget(new BlockLink(tr("View changes")));
    return content;
}

} // namespace tallyro::ui
