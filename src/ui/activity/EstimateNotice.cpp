/*
 * Builds the estimate notice: an EstimatedBadge beside a wrapping sentence that explains the
 * estimate, with a dashed frame painted around the whole widget. The accessible name joins the
 * badge's word and the sentence, so assistive technology reads the group as one message.
 */
#include "ui/activity/EstimateNotice.h"

#include "ui/activity/DashedBorder.h"
#include "ui/activity/EstimatedBadge.h"
#include "ui/frame/ParagraphText.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tallyro::ui {

EstimateNotice::EstimateNotice(QWidget *parent) : ThemedWidget(parent, AccessibleKind::group)
{
    const QString sentence = tr("Before Tallyro started checking. Estimated from file dates. "
                                "Earlier deletions aren't included.");
    setObjectName(u"estimate-notice"_qs);
    setAccessibleName(tr("Estimated") + u". "_qs + sentence);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    // Top-aligned so the badge stays level with the first line when the sentence wraps.
    layout->addWidget(new EstimatedBadge, 0, Qt::AlignTop);
    // Stretch 1 gives the sentence all spare width, so it wraps only when the notice is narrow.
    layout->addWidget(new ParagraphText(sentence, TLText::secondary, ThemeColor::ink()), 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

void EstimateNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor border = ThemeColor::growthFill().resolve(environment(), 0.8);
    // Draws the frame only; the child widgets draw the badge and the text.
    drawDashedBorder(painter, rect(), border, {6, 4});
}

} // namespace tallyro::ui
