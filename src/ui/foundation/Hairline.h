#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// A one-point divider in the rule colour, as wide as it is offered.
class Hairline : public ThemedWidget
{
    Q_OBJECT

public:
    explicit Hairline(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tallyro::ui
