#pragma once

#include "ui/foundation/ThemedWidget.h"
#include "ui/locations/SpaceBreakdown.h"

namespace tallyro::ui {

// A 10 × 10 point square of a part's fill, beside its legend row.
class SpaceSwatch final : public ThemedWidget
{
    Q_OBJECT
public:
    static constexpr int side = 10;

    explicit SpaceSwatch(SpaceBreakdown::Part part, QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(side, side); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SpaceBreakdown::Part m_part;
};

} // namespace tallyro::ui
