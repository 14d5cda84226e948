#pragma once

#include "ui/foundation/StyledButton.h"

namespace tallyro::ui {

// A whole list row as one button: hover fill, reachable with Tab, activated with Return,
// Enter or Space, and read by a screen reader as one element with its spoken text and hint.
class RowButton : public StyledButton
{
    Q_OBJECT

public:
    RowButton(QWidget *content, const QString &spoken, const QString &hint,
              QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tallyro::ui
