#pragma once

#include "ui/foundation/ThemedWidget.h"
#include "ui/locations/SpaceBreakdown.h"

#include <vector>

namespace tallyro::ui {

// The thin bar of a drive's parts, left to right, scaled to its capacity.
class SpaceBar final : public ThemedWidget
{
    Q_OBJECT
public:
    SpaceBar(std::vector<SpaceBreakdown::Part> parts, std::int64_t total, double height,
             QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<SpaceBreakdown::Part> m_parts;
    std::int64_t m_total;
    double m_height;
};

} // namespace tallyro::ui
