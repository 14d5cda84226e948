#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// A full-width dashed notice above estimated changes: the badge and why they are estimates.
class EstimateNotice : public ThemedWidget
{
    Q_OBJECT

public:
    explicit EstimateNotice(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tallyro::ui
