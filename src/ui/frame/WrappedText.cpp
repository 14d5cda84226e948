/*
 * Draws a StyledText wrapped to the widget's width and cut in its middle past `m_maxLines`.
 * `shownAt` produces the fitted string for a width. `heightForWidth`, `displayedText` and
 * `paintEvent` all go through it, so the measured height matches what is painted.
 */
#include "ui/frame/WrappedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

namespace {

// The width a text asks for before it wraps: a comfortable line, not its whole length.
constexpr int preferredWidth = 360;

} // namespace

WrappedText::WrappedText(const QString &text, TLText style, ThemeColor color, int maxLines,
                         QWidget *parent)
    : StyledText(text, style, parent), m_maxLines(maxLines)
{
    setColor(color);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString WrappedText::shownAt(int width) const
{
    return WrappedLines::fitted(text(), textFont(style(), environment().textScale), width,
                                m_maxLines);
}

QString WrappedText::displayedText() const
{
    return shownAt(width());
}

QSize WrappedText::sizeHint() const
{
    const QFontMetricsF metrics(textFont(style(), environment().textScale));
    // Example: a text 900 pixels long asks for a width of 360 and the height of its wrapped lines
    // there. A 120-pixel text asks for 120 on one line.
    const int whole = int(std::ceil(metrics.horizontalAdvance(text())));
    const int width = std::min(whole, preferredWidth);
    return {width, heightForWidth(width)};
}

QSize WrappedText::minimumSizeHint() const
{
    // Any width will do: the text wraps inside its words when it must.
    const QFontMetricsF metrics(textFont(style(), environment().textScale));
    // The minimum allows four average characters across and one line down.
    return {int(std::ceil(metrics.averageCharWidth() * 4)),
            int(std::ceil(metrics.lineSpacing()))};
}

int WrappedText::heightForWidth(int width) const
{
    const QFont font = textFont(style(), environment().textScale);
    // The height is measured on the fitted text, not the whole one, so a cut text reports at most
    // `m_maxLines` lines.
    return int(std::ceil(WrappedLines::height(shownAt(width), font, width)));
}

void WrappedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(textFont(style(), environment().textScale));
    painter.setPen(color().resolve(environment()));
    QTextOption wrapping(Qt::AlignLeft | Qt::AlignTop);
    // This is the same wrap mode that WrappedLines uses for counting, so the painted breaks match
    // the measured height.
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(QRectF(rect()), displayedText(), wrapping);
}

} // namespace tallyro::ui
