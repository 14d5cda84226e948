/*
 * Lays out the overview's summary blocks in rows whose widths follow fixed ratios chosen by width
 * class. Nothing is built at construction: each setInputs call builds a fresh body from the
 * inputs, records its blocks by kind for block(), and swaps it into the slot in one step. Every
 * block but capacity gets a callback that passes its direction filter to onViewChanges.
 */
#include "ui/overview/SummaryBlocks.h"

#include "ui/overview/CapacityBlock.h"
#include "ui/overview/ChangeBlock.h"
#include "ui/overview/NetChangeBlock.h"
#include "ui/overview/ProportionalLayout.h"

#include <QVBoxLayout>

#include <cmath>

namespace tallyro::ui {

SummaryBlocks::SummaryBlocks(app::AppModel &model, ViewChanges onViewChanges, double spacing,
                             QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_model(model),
      m_onViewChanges(std::move(onViewChanges)),
      m_spacing(spacing),
      m_layout(new QVBoxLayout(this)),
      m_body(*m_layout, 0)
{
    setObjectName(u"summaryBlocks"_qs);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

SummaryBlocks::Arrangement SummaryBlocks::arrangement(WidthClass widthClass)
{
    switch (widthClass) {
    case WidthClass::wide:
        // Wide puts all four in one row, capacity widest at 1.5 and net change at 1.25.
        return {{{{Block::netChange, Block::spaceAdded, Block::spaceFreed, Block::capacity},
                  {1.25, 0.8, 0.8, 1.5}}},
                true};
    case WidthClass::medium:
        // Medium moves capacity to a row of its own; both wider classes keep the illustration.
        return {{{{Block::netChange, Block::spaceAdded, Block::spaceFreed}, {1.25, 0.8, 0.8}},
                 {{Block::capacity}, {1.0}}},
                true};
    case WidthClass::narrow:
        break;
    }
    // Narrow, and any value the switch does not return for, gets three rows without the
    // illustration.
    return {{{{Block::netChange}, {1.0}},
             {{Block::spaceAdded, Block::spaceFreed}, {1.0, 1.0}},
             {{Block::capacity}, {1.0}}},
            false};
}

void SummaryBlocks::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
    // Cleared before rebuilding, so the map holds only blocks of the new body.
    m_blocks.clear();
    auto *body = new QWidget;
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    // Box layout spacing is an int, so the spacing is rounded here while ProportionalLayout gets
    // the exact double.
    const int spacing = int(std::lround(m_spacing));
    rows->setSpacing(spacing);
    const Arrangement arranged = arrangement(m_inputs.widthClass);
    for (const Row &row : arranged.rows) {
        auto *line = new ProportionalLayout(row.ratios, m_spacing);
        for (const Block block : row.blocks) {
            QWidget *made = makeBlock(block, arranged.showIllustration);
            // Each block takes the full height of its row.
            made->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            m_blocks[block] = made;
            line->addWidget(made);
        }
        rows->addLayout(line);
    }
    // The body is complete before it is handed over, so all new rows appear together.
    m_body.replace(body);
}

QWidget *SummaryBlocks::block(Block block) const
{
    const auto found = m_blocks.find(block);
    return found == m_blocks.end() ? nullptr : found->second;
}

QWidget *SummaryBlocks::makeBlock(Block block, bool showIllustration)
{
    const auto open = [this](history::DirectionFilter direction) {
        // Each callback copies m_onViewChanges and the direction rather than capturing this, so it
        // carries its own copy of the function.
        return [onViewChanges = m_onViewChanges, direction] { onViewChanges(direction); };
    };
    switch (block) {
    case Block::netChange:
        return new NetChangeBlock(m_inputs.day, m_inputs.state,
                                  open(history::DirectionFilter::all));
    case Block::spaceAdded:
        return new ChangeBlock(DiamondBadge::Kind::plus, m_inputs.state,
                               open(history::DirectionFilter::added));
    case Block::spaceFreed:
        return new ChangeBlock(DiamondBadge::Kind::minus, m_inputs.state,
                               open(history::DirectionFilter::freed));
    case Block::capacity:
        break;
    }
    // Only capacity reads the model, the scope and the illustration flag, and it gets no
    // view-changes callback.
    return new CapacityBlock(m_model, m_inputs.scope, showIllustration);
}

} // namespace tallyro::ui
