#include "ui/activity/EstimatedBadge.h"

#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallyro::ui {

namespace {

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
    // Dash lengths are in pen widths; the pen is 1 wide, so they are points.
    QPen border(ThemeColor::rule().resolve(environment()), 1);
    border.setDashPattern({3, 2});
    border.setCapStyle(Qt::FlatCap);
    border.setJoinStyle(Qt::MiterJoin);
    painter.setPen(border);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace tallyro::ui
