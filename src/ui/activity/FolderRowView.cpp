/*
 * Lays out a folder row: tile, name over a path-and-count line, an optional estimated badge, a
 * column of added and freed amounts, a volume bar, the net and a chevron. The bar is measured
 * against maxVolume, which the caller gives every row of a level, so bar lengths can be compared
 * down the list.
 */
#include "ui/activity/FolderRowView.h"

#include "ui/activity/EstimatedBadge.h"
#include "ui/activity/PathCountText.h"
#include "ui/activity/RowParts.h"
#include "ui/foundation/GlyphTile.h"
#include "ui/foundation/SignedBytes.h"
#include "ui/foundation/StyledText.h"
#include "ui/foundation/SymbolView.h"
#include "ui/foundation/VolumeBar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

FolderRowView::FolderRowView(const FolderRowContent &content,
                             const history::ChangeTotals &totals, std::int64_t maxVolume,
                             bool isEstimate, double scale, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 8);
    layout->setSpacing(12);
    layout->addWidget(new GlyphTile(content.symbol, content.tint), 0, Qt::AlignVCenter);
    // Path and count stay separate widgets so that only the path part is shortened; the object
    // name lets this line be looked up.
    auto *detail = new PathCountText(content.detailPath, content.detailCount);
    detail->setObjectName(u"folderRowDetail"_qs);
    layout->addWidget(RowParts::nameColumn(content.name, TLText::bodyEmphasis, detail), 1);
    if (isEstimate)
        layout->addWidget(new EstimatedBadge, 0, Qt::AlignVCenter);

    auto *amounts = new QWidget;
    auto *amountLines = new QVBoxLayout(amounts);
    amountLines->setContentsMargins(0, 0, 0, 0);
    amountLines->setSpacing(2);
    // Only non-empty amounts are added, so a folder that only grew shows a single line.
    if (!content.addedText.isEmpty())
        amountLines->addWidget(RowParts::quietText(content.addedText, TLText::caption,
                                                   ThemeColor::growthInk()),
                               0, Qt::AlignRight);
    if (!content.freedText.isEmpty())
        amountLines->addWidget(RowParts::quietText(content.freedText, TLText::caption,
                                                   ThemeColor::reductionInk()),
                               0, Qt::AlignRight);
    // A fixed width keeps the bar column aligned whether one amount line shows or two.
    amounts->setFixedWidth(int(84 * scale));
    layout->addWidget(amounts, 0, Qt::AlignVCenter);

    auto *bar = new VolumeBar(totals.added, totals.freed, maxVolume, 4);
    // The bar stretches like the name column and shares spare width with it, but only between 48
    // and 150.
    bar->setMinimumWidth(48);
    bar->setMaximumWidth(150);
    layout->addWidget(bar, 1, Qt::AlignVCenter);
    layout->addWidget(RowParts::fixedColumn(new SignedBytes(content.net, TLText::figureInline),
                                            86, scale, Qt::AlignRight),
                      0, Qt::AlignVCenter);
    layout->addWidget(new SymbolView(u"chevron.right"_qs, 11, ThemeColor::inkSecondary()), 0,
                      Qt::AlignVCenter);
}

} // namespace tallyro::ui
