/*
 * A plain-text, word-wrapping label whose font and text colour come from the theme environment;
 * environmentChanged reapplies both.
 */
#include "ui/activity/WrappingText.h"

namespace tallyro::ui {

WrappingText::WrappingText(const QString &text, TLText style, ThemeColor color, QWidget *parent)
    : Themed<QLabel>(text, parent), m_style(style), m_color(color)
{
    setWordWrap(true);
    // Plain text, so any markup in the text shows exactly as written.
    setTextFormat(Qt::PlainText);
    // Minimum vertically, so the label can grow taller to hold every wrapped line.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Called here so the font and colour hold from the start.
    environmentChanged();
}

void WrappingText::setSelectable(bool selectable)
{
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                       : Qt::NoTextInteraction);
}

void WrappingText::environmentChanged()
{
    setFont(textFont(m_style, environment().textScale));
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, m_color.resolve(environment()));
    setPalette(colors);
    Themed<QLabel>::environmentChanged();
}

} // namespace tallyro::ui
