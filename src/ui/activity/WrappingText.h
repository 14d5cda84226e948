#pragma once

#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/foundation/Themed.h"

#include <QLabel>

namespace tallyro::ui {

// Styled text that wraps onto as many lines as its width needs and is never cut; optionally
// selectable with the mouse and the keyboard.
class WrappingText : public Themed<QLabel>
{
    Q_OBJECT

public:
    WrappingText(const QString &text, TLText style, ThemeColor color, QWidget *parent = nullptr);

    void setSelectable(bool selectable);

protected:
    void environmentChanged() override;

private:
    TLText m_style;
    ThemeColor m_color;
};

} // namespace tallyro::ui
