#pragma once

#include "ui/foundation/StyledText.h"

namespace tallyro::ui {

// A line of text that gives way when room runs short: it is cut with an ellipsis instead of
// wrapping or holding its row wide.
class OneLineText final : public StyledText
{
    Q_OBJECT

public:
    OneLineText(const QString &text, TLText style, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tallyro::ui
