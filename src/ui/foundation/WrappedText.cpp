/*
 * Sizes and paints word-wrapped text so a layout can give it the height it needs at any width. The
 * size hints, heightForWidth and paintEvent all build the font from the style and the
 * environment's text scale and use the same wrap flags, so measured and drawn lines agree.
 */
#include "ui/foundation/WrappedText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

namespace {

constexpr int wrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// The width asked for when nothing limits it: a comfortable line of a note.
constexpr int preferredWidth = 520;

} // namespace

WrappedText::WrappedText(const QString &text, TLText style, QWidget *parent)
    : StyledText(text, style, parent)
{
    // With height-for-width and a Minimum vertical policy, the height can grow but not drop below
    // the hint.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize WrappedText::sizeHint() const
{
    const QFontMetricsF metrics(textFont(style(), environment().textScale));
    // The hint is the single-line width capped at preferredWidth: a 300-point text asks for 300, a
    // 900-point one for 520 and wraps there.
    const int single = int(std::ceil(metrics.horizontalAdvance(displayedText())));
    const int width = std::min(single, preferredWidth);
    return QSize(width, heightForWidth(width));
}

QSize WrappedText::minimumSizeHint() const
{
    const QFontMetricsF metrics(textFont(style(), environment().textScale));
    // Any width down to 0 is accepted; the height floor is one line.
    return QSize(0, int(std::ceil(metrics.height())));
}

int WrappedText::heightForWidth(int width) const
{
    const QFontMetricsF metrics(textFont(style(), environment().textScale));
    // A width below 1 is measured as 1, and the very tall rectangle keeps the height from limiting
    // the wrap.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(width, 1), 1e6), wrapFlags,
                                               displayedText());
    return int(std::ceil(bounds.height()));
}

void WrappedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(textFont(style(), environment().textScale));
    painter.setPen(color().resolve(environment()));
    painter.drawText(rect(), wrapFlags, displayedText());
}

} // namespace tallyro::ui
