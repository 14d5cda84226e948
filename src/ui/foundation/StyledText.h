#pragma once

#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// One line of text in a style of the type scale and a palette colour, always shown whole at
// its natural size.
class StyledText : public ThemedWidget
{
    Q_OBJECT

public:
    StyledText(const QString &text, TLText style, QWidget *parent = nullptr,
               AccessibleKind accessibleKind = AccessibleKind::text);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    TLText style() const { return m_style; }
    void setStyle(TLText style);
    ThemeColor color() const { return m_color; }
    void setColor(ThemeColor color);

    // What is drawn; by default the text itself.
    virtual QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void textChanged();

private:
    QString m_text;
    TLText m_style;
    ThemeColor m_color = ThemeColor::ink();
};

} // namespace tallyro::ui
