#pragma once

#include "ui/foundation/StyledText.h"

namespace tallyro::ui {

// A line of text that gives way when room runs short: it is cut with an ellipsis instead of
// wrapping or holding its row wide; at its end, or in its middle for a path, so that both its
// start and its last folder stay readable.
class OneLineText final : public StyledText
{
    Q_OBJECT

public:
    OneLineText(const QString &text, TLText style, QWidget *parent = nullptr,
                Qt::TextElideMode mode = Qt::ElideRight);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode m_mode;
};

} // namespace tallyro::ui
