#include "ui/activity/LevelSummary.h"

#include "ui/activity/EstimatedBadge.h"
#include "ui/activity/RowParts.h"
#include "ui/foundation/StyledText.h"

#include <QHBoxLayout>

namespace tallyro::ui {

LevelSummary::LevelSummary(const LevelSummaryContent &content, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::text)
{
    setObjectName(u"explorer-level-summary"_qs);
    setAccessibleName(content.spoken());
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    if (content.isEstimate)
        line->addWidget(new EstimatedBadge);
    const ThemeColor secondary = ThemeColor::inkSecondary();
    line->addWidget(RowParts::quietText(content.count, TLText::secondary, secondary));
    for (const LevelSummaryContent::Amount &amount : content.amounts) {
        auto *pair = new QHBoxLayout;
        pair->setSpacing(4);
        pair->addWidget(RowParts::quietText(amount.label, TLText::secondary, secondary));
        pair->addWidget(RowParts::quietText(amount.value, TLText::figureInline, amount.color));
        line->addLayout(pair);
    }
    line->addStretch();
}

} // namespace tallyro::ui
