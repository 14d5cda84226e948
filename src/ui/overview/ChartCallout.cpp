/*
 * Measures and draws a two-line callout, a caption over an inline figure, both scaled by the
 * environment's text scale, and places its box between horizontal bounds. size() and paint() use
 * the same fonts, paddings and line gap, so a box of size() holds the text that paint() draws.
 */
#include "ui/overview/ChartCallout.h"

#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace tallyro::ui {

namespace {

// Paddings and the gap between the lines are in points and are shared by size and paint.
constexpr double horizontalPadding = 8;
constexpr double verticalPadding = 5;
constexpr double lineSpacing = 1;

} // namespace

ChartCallout::ChartCallout(QString title, QString value)
    : m_title(std::move(title)), m_value(std::move(value))
{
}

QSizeF ChartCallout::size(const ViewEnvironment &environment) const
{
    const QFontMetricsF titleMetrics(textFont(TLText::caption, environment.textScale));
    const QFontMetricsF valueMetrics(textFont(TLText::figureInline, environment.textScale));
    const double width = std::max(titleMetrics.horizontalAdvance(m_title),
                                  valueMetrics.horizontalAdvance(m_value));
    // Both line heights plus the one-point gap. Example: lines of 14 and 18 give 33, and the
    // vertical padding brings the box to 43.
    const double height = titleMetrics.height() + lineSpacing + valueMetrics.height();
    return {width + 2 * horizontalPadding, height + 2 * verticalPadding};
}

void ChartCallout::paint(QPainter &painter, const QRectF &box,
                         const ViewEnvironment &environment) const
{
    painter.save();
    painter.fillRect(box, ThemeColor::surfaceRaised().resolve(environment));
    painter.setPen(QPen(ThemeColor::rule().resolve(environment), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-point inset keeps the one-point border inside the box.
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));

    const QFont titleFont = textFont(TLText::caption, environment.textScale);
    const double titleHeight = QFontMetricsF(titleFont).height();
    const QRectF content =
        box.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    painter.setFont(titleFont);
    painter.setPen(ThemeColor::inkSecondary().resolve(environment));
    painter.drawText(QRectF(content.left(), content.top(), content.width(), titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.setFont(textFont(TLText::figureInline, environment.textScale));
    painter.setPen(ThemeColor::ink().resolve(environment));
    // The value's rectangle starts below the title and the gap, so the value is centred vertically
    // in the space under the title.
    painter.drawText(QRectF(content.left(), content.top() + titleHeight + lineSpacing,
                            content.width(), content.bottom() - content.top() - titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, m_value);
    painter.restore();
}

QRectF ChartCallout::fittedBox(QSizeF size, double anchorX, double top, double left,
                               double right)
{
    // Example: width 80, anchor 30, bounds 0 to 200: centred x is -10, the right limit of 120
    // leaves it, and the left limit moves it to 0.
    double x = anchorX - size.width() / 2;
    // Past the right edge first, then the left edge, so a box wider than the room starts
    // at the left.
    x = std::min(x, right - size.width());
    x = std::max(x, left);
    return {QPointF(x, top), size};
}

} // namespace tallyro::ui
