/*
 * Lays out one file change as a horizontal row: kind tile, name column with an optional folder
 * line, an estimated badge when needed, then the kind, time and signed amount in fixed-width
 * columns. The fixed widths grow with scale, so the same columns stay lined up from row to row.
 */
#include "ui/activity/FileRowView.h"

#include "ui/activity/EstimatedBadge.h"
#include "ui/activity/RowParts.h"
#include "ui/activity/SymbolView.h"
#include "ui/foundation/GlyphTile.h"
#include "ui/foundation/SignedBytes.h"
#include "ui/foundation/StyledText.h"

#include <QHBoxLayout>

namespace tallyro::ui {

// byteDelta comes separately because the content holds only text; SignedBytes formats and colours
// it.
FileRowView::FileRowView(const FileRowContent &content, std::int64_t byteDelta, bool showsFolder,
                         double scale, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 7, 4, 7);
    layout->setSpacing(12);
    layout->addWidget(new GlyphTile(content.symbol, content.tint), 0, Qt::AlignVCenter);
    // Only the name column stretches, so it takes all spare width; folderLine is dropped when
    // showsFolder is false.
    layout->addWidget(RowParts::nameColumn(content.name, TLText::body,
                                           showsFolder ? content.folderLine : QString()),
                      1);
    if (content.isEstimate)
        layout->addWidget(new EstimatedBadge, 0, Qt::AlignVCenter);

    auto *kind = new QWidget;
    auto *kindLine = new QHBoxLayout(kind);
    kindLine->setContentsMargins(0, 0, 0, 0);
    kindLine->setSpacing(4);
    kindLine->addWidget(new SymbolView(content.kindSymbol, 11, ThemeColor::inkSecondary()));
    kindLine->addWidget(
        RowParts::quietText(content.kindTitle, TLText::caption, ThemeColor::inkSecondary()));
    kindLine->addStretch();
    // The width is truncated to an int: at scale 1.1, 84 × 1.1 = 92.4 gives 92, so kind titles of
    // any length keep the time column in place.
    kind->setFixedWidth(int(84 * scale));
    layout->addWidget(kind, 0, Qt::AlignVCenter);
    layout->addWidget(RowParts::fixedColumn(RowParts::quietText(content.time, TLText::caption,
                                                                ThemeColor::inkSecondary()),
                                            70, scale, Qt::AlignRight),
                      0, Qt::AlignVCenter);
    layout->addWidget(RowParts::fixedColumn(new SignedBytes(byteDelta, TLText::figureInline), 86,
                                            scale, Qt::AlignRight),
                      0, Qt::AlignVCenter);
}

} // namespace tallyro::ui
