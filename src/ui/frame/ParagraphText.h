#pragma once

#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/foundation/Themed.h"

#include <QLabel>

namespace tallyro::ui {

// Text in a style of the type scale that wraps to as many lines as the width it is given
// needs; it is never cut. It starts at the leading edge of the interface, whichever way its
// own words read.
class ParagraphText final : public Themed<QLabel>
{
    Q_OBJECT

public:
    ParagraphText(const QString &text, TLText style, ThemeColor color,
                  QWidget *parent = nullptr);

protected:
    void environmentChanged() override;
    void changeEvent(QEvent *event) override;

private:
    void alignToLeadingEdge();

    TLText m_style;
    ThemeColor m_color;
};

} // namespace tallyro::ui
