/*
 * Draws the "Estimated" tag. Its size is the caption font's width and height of the word plus
 * fixed padding, and painting centres the word inside a dashed border on the same rect. Sizes are
 * fixed both ways and the minimum equals the hint, so a layout never squeezes the word.
 */
#include "ui/activity/EstimatedBadge.h"

#include "ui/activity/DashedBorder.h"
#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallyro::ui {

namespace {

// Padding on each side, doubled in sizeHint. Example: an advance of 50.3 and a height of 14.2 give
// ceil(60.3) = 61 by ceil(16.2) = 17.
constexpr double horizontalPadding = 5;
constexpr double verticalPadding = 1;

} // namespace

EstimatedBadge::EstimatedBadge(QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::text), m_text(tr("Estimated"))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_text);
}

QSize EstimatedBadge::sizeHint() const
{
    // Uses the same font as paintEvent, so the measured size and the drawn text agree.
    const QFontMetricsF metrics(textFont(TLText::caption, environment().textScale));
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text) + 2 * horizontalPadding)),
                 int(std::ceil(metrics.height() + 2 * verticalPadding)));
}

void EstimatedBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(textFont(TLText::caption, environment().textScale));
    painter.setPen(ThemeColor::inkSecondary().resolve(environment()));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
    drawDashedBorder(painter, rect(), ThemeColor::rule().resolve(environment()), {3, 2});
}

} // namespace tallyro::ui
