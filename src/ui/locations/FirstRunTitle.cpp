/*
 * Draws a heading in a condensed demibold font, sized baseSize times the text scale and
 * word-wrapped to the widget's width. The size hints, heightForWidth and paintEvent all measure
 * with the same font and wrap flags. This makes the height a layout grants match the text that is
 * painted.
 */
#include "ui/locations/FirstRunTitle.h"

#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

namespace {

constexpr int wrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

FirstRunTitle::FirstRunTitle(const QString &text, double baseSize, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::heading), m_text(text), m_baseSize(baseSize)
{
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QFont FirstRunTitle::font() const
{
    return applicationFont(m_baseSize * environment().textScale, QFont::DemiBold,
                           TextWidth::condensed);
}

QSize FirstRunTitle::sizeHint() const
{
    // The preferred width puts the whole text on one line, so the preferred height is a single
    // line's worth.
    const int width = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_text)));
    return QSize(width, heightForWidth(width));
}

QSize FirstRunTitle::minimumSizeHint() const
{
    // The title may narrow to nothing but keeps at least one line of height.
    return QSize(0, int(std::ceil(QFontMetricsF(font()).height())));
}

int FirstRunTitle::heightForWidth(int width) const
{
    // The width is held to at least 1 and the height bound is huge, so the text wraps only by
    // width and the full wrapped height is reported.
    const QRectF bounds = QFontMetricsF(font()).boundingRect(
        QRectF(0, 0, std::max(width, 1), 1e6), wrapFlags, m_text);
    return int(std::ceil(bounds.height()));
}

void FirstRunTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(ThemeColor::ink().resolve(environment()));
    painter.drawText(rect(), wrapFlags, m_text);
}

} // namespace tallyro::ui
