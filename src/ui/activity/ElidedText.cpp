/*
 * Lays out one line of styled text that can give up width. The size hint asks for the text's full
 * width, the minimum width is zero, and displayedText cuts the text with the chosen elide mode to
 * whatever width the widget actually received.
 */
#include "ui/activity/ElidedText.h"

#include <QFontMetricsF>

#include <cmath>

namespace tallyro::ui {

ElidedText::ElidedText(const QString &text, TLText style, Qt::TextElideMode mode,
                       QWidget *parent, AccessibleKind accessibleKind)
    : StyledText(text, style, parent, accessibleKind), m_mode(mode)
{
    // Ignored horizontally so a layout may shrink it below its hint; fixed vertically so it stays
    // one line high.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QString ElidedText::displayedText() const
{
    const QFontMetricsF metrics(textFont(style(), environment().textScale));
    return metrics.elidedText(text(), m_mode, width());
}

QSize ElidedText::sizeHint() const
{
    const QFontMetricsF metrics(textFont(style(), environment().textScale));
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))),
                 int(std::ceil(metrics.height())));
}

QSize ElidedText::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

} // namespace tallyro::ui
