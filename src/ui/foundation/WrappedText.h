#pragma once

#include "ui/foundation/StyledText.h"

namespace tallyro::ui {

// A note or an explanation: wraps at the width it is given and keeps the full height it
// needs there, so it is never cut.
class WrappedText : public StyledText
{
    Q_OBJECT
public:
    WrappedText(const QString &text, TLText style, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tallyro::ui
