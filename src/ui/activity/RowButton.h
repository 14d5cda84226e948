#pragma once

#include "ui/foundation/RowButtonStyle.h"
#include "ui/foundation/StyledButton.h"

namespace tallyro::ui {

// A whole list row as one button: hover fill, reachable with Tab, activated with Return,
// Enter or Space, and read by a screen reader as one element with its spoken text and hint.
class RowButton : public StyledButton
{
    Q_OBJECT

public:
    // Styled as a list row unless another style is given.
    RowButton(QWidget *content, const QString &spoken, const QString &hint,
              QWidget *parent = nullptr,
              std::unique_ptr<ButtonStyle> style = std::make_unique<RowButtonStyle>());

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tallyro::ui
