#pragma once

#include "ui/foundation/StyledText.h"

namespace tallyro::ui {

// One line that gives way when space is short: a path, cut in its middle so that both its
// start and its file name stay readable, or a mount path cut at its end.
class ElidedText final : public StyledText
{
    Q_OBJECT
public:
    ElidedText(const QString &text, TLText style, Qt::TextElideMode mode,
               QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode m_mode;
};

} // namespace tallyro::ui
