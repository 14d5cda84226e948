#include "ui/frame/ParagraphText.h"

namespace tallyro::ui {

ParagraphText::ParagraphText(const QString &text, TLText style, ThemeColor color,
                             QWidget *parent)
    : Themed<QLabel>(text, parent), m_style(style), m_color(color)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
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

} // namespace tallyro::ui
