/*
 * Draws one line of text in a type-scale style and palette colour, sized exactly to that text.
 * Changing the text or style re-measures and repaints, while changing the colour only repaints,
 * since colour does not affect size. Subclasses can override displayedText(); both measuring and
 * painting go through it.
 */
#include "ui/foundation/StyledText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallyro::ui {

StyledText::StyledText(const QString &text, TLText style, QWidget *parent,
                       AccessibleKind accessibleKind)
    : ThemedWidget(parent, accessibleKind), m_text(text), m_style(style)
{
    // A fixed policy, with minimumSizeHint equal to sizeHint, keeps layouts from squeezing the
    // line shorter than its text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void StyledText::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    textChanged();
}

void StyledText::setStyle(TLText style)
{
    m_style = style;
    textChanged();
}

void StyledText::setColor(ThemeColor color)
{
    m_color = color;
    update();
}

QString StyledText::displayedText() const
{
    return m_text;
}

QSize StyledText::sizeHint() const
{
    const QFontMetricsF metrics(textFont(m_style, environment().textScale));
    return QSize(int(std::ceil(metrics.horizontalAdvance(displayedText()))),
                 int(std::ceil(metrics.height())));
}

QSize StyledText::minimumSizeHint() const
{
    return sizeHint();
}

void StyledText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(textFont(m_style, environment().textScale));
    painter.setPen(m_color.resolve(environment()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, displayedText());
}

void StyledText::textChanged()
{
    updateGeometry();
    update();
}

} // namespace tallyro::ui
