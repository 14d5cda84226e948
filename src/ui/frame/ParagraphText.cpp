#include "ui/frame/ParagraphText.h"

namespace tallyro::ui {

ParagraphText::ParagraphText(const QString &text, TLText style, ThemeColor color,
                             QWidget *parent)
    : Themed<QLabel>(text, parent), m_style(style), m_color(color)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    alignToLeadingEdge();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    environmentChanged();
}

void ParagraphText::environmentChanged()
{
    setFont(textFont(m_style, environment().textScale));
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, m_color.resolve(environment()));
    setPalette(colors);
    Themed<QLabel>::environmentChanged();
}

void ParagraphText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        alignToLeadingEdge();
    Themed<QLabel>::changeEvent(event);
}

void ParagraphText::alignToLeadingEdge()
{
    // A label aligns plain text by the text's own direction: an untranslated sentence would
    // keep to the left of a right-to-left page.
    const Qt::Alignment leading = isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
    setAlignment(leading | Qt::AlignAbsolute | Qt::AlignTop);
}

} // namespace tallyro::ui
