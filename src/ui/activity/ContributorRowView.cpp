/*
 * Lays out one contributor row. The name column stretches into the free width, the signed byte
 * change sits at its right, aligned to the top, and a 3-high net bar runs below it. The bar uses
 * the list's shared maxMagnitude, so bars compare across rows. The view is marked decorative; its
 * spoken text goes to the RowButton that wraps it.
 */
#include "ui/activity/ContributorRowView.h"

#include "ui/activity/RowParts.h"
#include "ui/foundation/NetBar.h"
#include "ui/foundation/SignedBytes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

ContributorRowView::ContributorRowView(const ContributorRowContent &content,
                                       std::int64_t maxMagnitude, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 9, 4, 9);
    column->setSpacing(6);
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(RowParts::nameColumn(content.name, TLText::bodyEmphasis, content.place), 1);
    line->addSpacing(8);
    line->addWidget(new SignedBytes(content.net, TLText::figureInline), 0, Qt::AlignTop);
    column->addLayout(line);
    column->addWidget(new NetBar(content.net, maxMagnitude, 3));
}

} // namespace tallyro::ui
